// Throw-away program for the tests of the process helpers. Without argument
// it sleeps (60 s at most); with --termine it ends the other copies of itself
// and exits with the number of copies it found (itself included).
#include <chrono>
#include <cstring>
#include <thread>

#include "support/GestionInstance.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--termine") == 0) {
    melo::GestionInstance g;
    g.TermineAutresInstances(0);
    return g.NbInstances;
  }
  std::this_thread::sleep_for(std::chrono::seconds(60));
  return 0;
}
