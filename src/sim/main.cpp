// melorama-sim [--dir DIR] [--seed N] SCRIPT
// Runs the whole program against the simulated room and player on a virtual
// clock and prints what happens, one line per event.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/Simulateur.h"

namespace {

int Usage() {
  std::cerr << "usage: melorama-sim [--dir DIR] [--seed N] SCRIPT   (SCRIPT may be - for standard input)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dossier = ".";
  std::string script;
  unsigned long long graine = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dir" && i + 1 < argc) {
      dossier = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      char* fin = nullptr;
      graine = std::strtoull(argv[++i], &fin, 10);
      if (!fin || *fin) return Usage();
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (script.empty() && (a == "-" || a.rfind("--", 0) != 0)) {
      script = a;
    } else {
      return Usage();
    }
  }
  if (script.empty()) return Usage();
  std::ifstream fichier;
  std::istream* in = &std::cin;
  if (script != "-") {
    fichier.open(script, std::ios::binary);
    if (!fichier) {
      std::cerr << "melorama-sim: cannot read " << script << "\n";
      return 2;
    }
    in = &fichier;
  }
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(dossier, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    std::cerr << "melorama-sim: not a folder: " << dossier << "\n";
    return 2;
  }
  melo::sim::Simulateur sim(dir, graine, [](const std::string& l) { std::cout << l << '\n' << std::flush; });
  return sim.ExecuteScript(*in, std::cerr);
}
