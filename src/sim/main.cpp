// melorama-sim [--dir DIR] [--seed N] [--player simulated|real] [--salle win32] SCRIPT
// Runs the whole program against the simulated room and player on a virtual
// clock and prints what happens, one line per event. With --player real, the
// real media player plays the titles and the clock is the machine's.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "library/Bibliotheque.h"
#include "sim/Simulateur.h"
#include "sim/Systeme.h"
#include "support/Console.h"

namespace {

int Usage() {
  std::cerr << "usage: melorama-sim [--dir DIR] [--seed N] [--player simulated|real] [--salle win32] SCRIPT"
               "   (SCRIPT may be - for standard input)\n";
  return 2;
}

// Flushes after each line so a reader on a pipe sees events as they happen.
void Affiche(const std::string& l) { std::cout << l << '\n' << std::flush; }

int ExecuteEnTempsReel(const std::filesystem::path& dir, unsigned long long graine, std::istream& in) {
  // The loop and player live only inside the callback, so the Simulateur is built and run there.
  // nullopt means this build has no real player and gives status 2.
  const std::optional<int> r = melo::sim::EnTempsReel(dir, [&](melo::sim::TempsReel& reel) {
    melo::sim::Simulateur sim(dir, graine, Affiche, &reel);
    sim.Salle().LignesMax = melo::SalleSimulee::kLignesClient;  // runs of hours: a client's chat
    return sim.ExecuteScript(in, std::cerr);
  });
  if (!r) std::cerr << "melorama-sim: built without the player program (libmpg123, libpulse, FluidSynth)\n";
  return r.value_or(2);
}

}  // namespace

int main(int argc, char** argvSysteme) {
  melo::SortieEnOctets();
  // Arguments are taken as UTF-8 strings, and argc is reset to their count.
  const std::vector<std::string> argv = melo::ArgumentsUtf8(argc, argvSysteme);
  argc = static_cast<int>(argv.size());
  std::string dossier = ".";
  std::string script;
  std::string salle;
  unsigned long long graine = 0;
  bool reel = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option needs a following value; given last, it falls to the branches below. "--dir" alone
    // starts with "--" and ends in Usage.
    if (a == "--dir" && i + 1 < argc) {
      dossier = argv[++i];
    } else if (a == "--player" && i + 1 < argc) {
      const std::string p = argv[++i];
      if (p != "simulated" && p != "real") return Usage();
      reel = p == "real";
    } else if (a == "--seed" && i + 1 < argc) {
      char* fin = nullptr;
      // fin must reach the end of the text, so "12x" is refused.
      graine = std::strtoull(argv[++i].c_str(), &fin, 10);
      if (!fin || *fin) return Usage();
    } else if (a == "--salle" && i + 1 < argc) {
      salle = argv[++i];
      if (salle != "win32") return Usage();
      // An empty factory means this build has no real room window.
      if (!melo::sim::FabriqueSalleReelle()) {
        std::cerr << "melorama-sim: --salle win32 exists on Windows only\n";
        return 2;
      }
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
    // Binary mode stops the stream from translating line ends.
    fichier.open(melo::CheminFs(script), std::ios::binary);
    if (!fichier) {
      std::cerr << "melorama-sim: cannot read " << script << "\n";
      return 2;
    }
    in = &fichier;
  }
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(melo::CheminFs(dossier), ec);
  // A failing absolute() is reported the same way as a path that is not a folder.
  if (ec || !std::filesystem::is_directory(dir)) {
    std::cerr << "melorama-sim: not a folder: " << dossier << "\n";
    return 2;
  }
  // With --player real, the --salle choice goes unused.
  if (reel) return ExecuteEnTempsReel(dir, graine, *in);
  melo::sim::FabriqueSalle fabrique;
  if (salle == "win32") fabrique = melo::sim::FabriqueSalleReelle();
  try {
    melo::sim::Simulateur sim(dir, graine, Affiche, nullptr, fabrique);
    return sim.ExecuteScript(*in, std::cerr);
  } catch (const std::runtime_error& e) {  // no room window could be made
    std::cerr << "melorama-sim: " << e.what() << "\n";
    return 2;
  }
}
