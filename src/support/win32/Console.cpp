#include "support/Console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "support/win32/TexteWin32.h"

namespace melo {

// The narrow argv holds the system's code page: read the wide command line.
std::vector<std::string> ArgumentsUtf8(int argc, char** argv) {
  int n = 0;
  LPWSTR* larges = CommandLineToArgvW(GetCommandLineW(), &n);
  if (larges == nullptr) return {argv, argv + argc};
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) r.push_back(texte::Natif(larges[i]));
  LocalFree(larges);
  return r;
}

void SortieEnOctets() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace melo
