// Throw-away program for the tests of the process helpers. Without argument
// it sleeps (60 s at most); with --termine it ends the other copies of itself
// and exits with the number of copies it found (itself included).
#include <unistd.h>

#include <cstring>

#include "support/posix/GestionInstance.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--termine") == 0) {
    melo::GestionInstance g;
    g.TermineAutresInstances(0);
    return g.NbInstances;
  }
  for (int i = 0; i < 600; ++i) usleep(100000);
  return 0;
}
