// melorama-lecteur.exe: the bot's media player on Windows, MCI in a program
// of its own so that nothing MCI does can freeze the bot. It reads the bot's
// lines on its standard input and answers on its standard output (see
// playback/ProtocoleLecteur.h); it ends when its input closes or on "quit".
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "playback/CanalLecteur.h"
#include "playback/ServeurLecteur.h"
#include "playback/win32/LecteurMci.h"

namespace {

constexpr DWORD kTicMs = 50;

// The bot's lines. Reading the standard input blocks, so a thread of its own
// reads them and wakes the main thread, whose message loop MCI needs.
class Entree {
 public:
  Entree() : evenement_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  HANDLE Evenement() const { return evenement_; }

  void Lis() {
    const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
    melo::TamponLignes tampon;
    char bloc[4096];
    DWORD n = 0;
    while (ReadFile(h, bloc, sizeof bloc, &n, nullptr) && n > 0) {
      std::vector<std::string> lignes = tampon.Ajoute(bloc, n);
      if (lignes.empty()) continue;
      std::lock_guard<std::mutex> v(verrou_);
      for (std::string& l : lignes) lignes_.push_back(std::move(l));
      SetEvent(evenement_);
    }
    std::lock_guard<std::mutex> v(verrou_);
    fermee_ = true;
    SetEvent(evenement_);
  }

  // The lines come so far; false once the input is closed.
  bool Prends(std::vector<std::string>& lignes) {
    std::lock_guard<std::mutex> v(verrou_);
    lignes.swap(lignes_);
    lignes_.clear();
    return !fermee_;
  }

 private:
  HANDLE evenement_;
  std::mutex verrou_;
  std::vector<std::string> lignes_;
  bool fermee_ = false;
};

void Ecrit(const std::string& ligne) {
  // The bot reads without waiting: a whole line per write.
  const std::string l = ligne + '\n';
  DWORD n = 0;
  if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), l.data(), static_cast<DWORD>(l.size()), &n, nullptr)) {
    ExitProcess(0);  // the bot is gone
  }
}

}  // namespace

int wmain(int argc, wchar_t**) {
  if (argc > 1) {
    std::fputs("usage: melorama-lecteur (the bot's lines on the standard input)\n", stderr);
    return 2;
  }
  melo::LecteurMci lecteur;
  melo::ServeurLecteur serveur(lecteur, Ecrit);
  auto entree = std::make_shared<Entree>();
  std::thread([entree] { entree->Lis(); }).detach();
  Ecrit("ready");
  const HANDLE evenement = entree->Evenement();
  for (;;) {
    std::vector<std::string> lignes;
    const bool ouverte = entree->Prends(lignes);
    for (const std::string& l : lignes) {
      if (!serveur.Commande(l)) return 0;
    }
    if (!ouverte) return 0;
    serveur.Tic(static_cast<int64_t>(GetTickCount64()));
    // With no title on, nothing changes but by a line or a message: no need
    // to wake up.
    const int etat = lecteur.EtatLecture();
    const bool titre = etat == melo::LecteurMedia::kEnLecture || etat == melo::LecteurMedia::kTransition;
    MsgWaitForMultipleObjectsEx(1, &evenement, titre ? kTicMs : INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    // MCI's notifications and its watchdog come as window messages.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
}
