// melorama-sim [--dir DIR] [--seed N] [--player simulated|real] SCRIPT
// Runs the whole program against the simulated room and player on a virtual
// clock and prints what happens, one line per event. With --player real, the
// real media player plays the titles and the clock is the machine's.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/Simulateur.h"

#ifdef MELO_TEMPS_REEL
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/qt/BoucleQt.h"
#include "playback/qt/LecteurQt.h"
#endif

namespace {

int Usage() {
  std::cerr << "usage: melorama-sim [--dir DIR] [--seed N] [--player simulated|real] SCRIPT"
               "   (SCRIPT may be - for standard input)\n";
  return 2;
}

void Affiche(const std::string& l) { std::cout << l << '\n' << std::flush; }

int ExecuteEnTempsReel(const std::filesystem::path& dir, unsigned long long graine, std::istream& in) {
#ifdef MELO_TEMPS_REEL
  int argc = 1;
  char nom[] = "melorama-sim";
  char* argv[] = {nom, nullptr};
  QCoreApplication app(argc, argv);
  melo::BoucleQt boucle;
  std::unique_ptr<melo::LecteurMedia> lecteur = melo::CreeLecteurReel(dir, &boucle);
  melo::sim::TempsReel reel{boucle, *lecteur, [](int64_t ms) {
                              QEventLoop attente;
                              QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &attente, &QEventLoop::quit);
                              attente.exec();
                            }};
  melo::sim::Simulateur sim(dir, graine, Affiche, &reel);
  return sim.ExecuteScript(in, std::cerr);
#else
  (void)dir, (void)graine, (void)in;
  std::cerr << "melorama-sim: built without the real player (Qt Multimedia, FluidSynth)\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string dossier = ".";
  std::string script;
  unsigned long long graine = 0;
  bool reel = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dir" && i + 1 < argc) {
      dossier = argv[++i];
    } else if (a == "--player" && i + 1 < argc) {
      const std::string p = argv[++i];
      if (p != "simulated" && p != "real") return Usage();
      reel = p == "real";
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
  if (reel) return ExecuteEnTempsReel(dir, graine, *in);
  melo::sim::Simulateur sim(dir, graine, Affiche);
  return sim.ExecuteScript(*in, std::cerr);
}
