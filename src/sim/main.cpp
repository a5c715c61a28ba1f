// melorama-sim [--dir DIR] [--seed N] [--player simulated|real] [--salle win32] SCRIPT
// Runs the whole program against the simulated room and player on a virtual
// clock and prints what happens, one line per event. With --player real, the
// real media player plays the titles and the clock is the machine's.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/Systeme.h"
#include "library/Bibliotheque.h"
#include "sim/Simulateur.h"
#include "support/Console.h"
#ifdef _WIN32
#include <windows.h>

#include <chrono>

#include "app/BoucleVirtuelle.h"
#include "roomlink/win32/SalleWin32.h"
#endif

#ifdef MELO_TEMPS_REEL
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/qt/BoucleQt.h"
#endif

namespace {

#ifdef _WIN32
// The room window of our own (real Win32 windows) in front of the simulated room.
class SalleWin32Reelle : public melo::sim::SalleReelle {
 public:
  explicit SalleWin32Reelle(melo::SalleSimulee& modele) : salle_(modele) {}
  melo::SystemeFenetres& Fenetres() override { return salle_.Fenetres(); }
  void PointeSurSalle() override { salle_.PointeSurSalle(); }

 private:
  melo::SalleWin32 salle_;
};

// The virtual loop kept on the machine's clock, with the thread's window
// messages dispatched between its steps, as the program's own loop does; a
// blocking wait blocks.
class BoucleWin32 : public melo::BoucleVirtuelle {
 public:
  void Attendre(int ms) override {
    Sleep(static_cast<DWORD>(ms));
    BoucleVirtuelle::Attendre(ms);
  }
  void LaisserPasser() override {
    Messages();
    BoucleVirtuelle::LaisserPasser();
  }
  // Lets `ms` of real time pass.
  void Laisse(int64_t ms) {
    const auto debut = std::chrono::steady_clock::now();
    const int64_t depart = Maintenant(), fin = depart + ms;
    for (;;) {
      Messages();
      const int64_t ecoule =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
      const int64_t cible = std::min(fin, depart + ecoule);
      if (cible > Maintenant()) Avance(cible - Maintenant());
      if (Maintenant() >= fin) return;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }

 private:
  static void Messages() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
};
#endif

int Usage() {
  std::cerr << "usage: melorama-sim [--dir DIR] [--seed N] [--player simulated|real] [--salle win32] SCRIPT"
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
  std::unique_ptr<melo::LecteurMedia> lecteur = melo::hote::CreeLecteurReel(dir, &boucle);
  melo::sim::TempsReel reel{boucle, *lecteur, [](int64_t ms) {
                              QEventLoop attente;
                              QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &attente, &QEventLoop::quit);
                              attente.exec();
                            }};
  melo::sim::Simulateur sim(dir, graine, Affiche, &reel);
  sim.Salle().LignesMax = melo::SalleSimulee::kLignesClient;  // runs of hours: a client's chat
  return sim.ExecuteScript(in, std::cerr);
#elif defined(_WIN32)
  BoucleWin32 boucle;
  std::unique_ptr<melo::LecteurMedia> lecteur = melo::hote::CreeLecteurReel(dir, &boucle);
  // A session's first window waits for Wine's desktop to start (some 10 s
  // with its services down), the player program's too: the script starts
  // once a window of ours could be made, as the desktop program's does.
  DestroyWindow(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  melo::sim::TempsReel reel{boucle, *lecteur, [&boucle](int64_t ms) { boucle.Laisse(ms); }};
  melo::sim::Simulateur sim(dir, graine, Affiche, &reel);
  sim.Salle().LignesMax = melo::SalleSimulee::kLignesClient;  // runs of hours: a client's chat
  return sim.ExecuteScript(in, std::cerr);
#else
  (void)dir, (void)graine, (void)in;
  std::cerr << "melorama-sim: built without the player program (libmpg123, libpulse, FluidSynth)\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argvSysteme) {
  melo::SortieEnOctets();
  const std::vector<std::string> argv = melo::ArgumentsUtf8(argc, argvSysteme);
  argc = static_cast<int>(argv.size());
  std::string dossier = ".";
  std::string script;
  std::string salle;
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
      graine = std::strtoull(argv[++i].c_str(), &fin, 10);
      if (!fin || *fin) return Usage();
    } else if (a == "--salle" && i + 1 < argc) {
      salle = argv[++i];
      if (salle != "win32") return Usage();
#ifndef _WIN32
      std::cerr << "melorama-sim: --salle win32 exists on Windows only\n";
      return 2;
#endif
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
    fichier.open(melo::CheminFs(script), std::ios::binary);
    if (!fichier) {
      std::cerr << "melorama-sim: cannot read " << script << "\n";
      return 2;
    }
    in = &fichier;
  }
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(melo::CheminFs(dossier), ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    std::cerr << "melorama-sim: not a folder: " << dossier << "\n";
    return 2;
  }
  if (reel) return ExecuteEnTempsReel(dir, graine, *in);
  melo::sim::FabriqueSalle fabrique;
#ifdef _WIN32
  if (salle == "win32") fabrique = [](melo::SalleSimulee& m) { return std::make_unique<SalleWin32Reelle>(m); };
#endif
  try {
    melo::sim::Simulateur sim(dir, graine, Affiche, nullptr, fabrique);
    return sim.ExecuteScript(*in, std::cerr);
  } catch (const std::runtime_error& e) {  // no room window could be made
    std::cerr << "melorama-sim: " << e.what() << "\n";
    return 2;
  }
}
