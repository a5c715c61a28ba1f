// The runner on Windows: the real-time run on the thread's message loop with
// the player program, and a room window of our own (real Win32 windows) in
// front of the simulated room.
#include <windows.h>

#include <algorithm>
#include <chrono>

#include "app/BoucleVirtuelle.h"
#include "host/Systeme.h"
#include "roomlink/win32/SalleWin32.h"
#include "sim/Systeme.h"

namespace melo::sim {

namespace {

class SalleWin32Reelle : public SalleReelle {
 public:
  explicit SalleWin32Reelle(SalleSimulee& modele) : salle_(modele) {}
  SystemeFenetres& Fenetres() override { return salle_.Fenetres(); }
  void PointeSurSalle() override { salle_.PointeSurSalle(); }

 private:
  SalleWin32 salle_;
};

// The virtual loop kept on the machine's clock, with the thread's window
// messages dispatched between its steps, as the program's own loop does; a
// blocking wait blocks.
class BoucleWin32 : public BoucleVirtuelle {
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

}  // namespace

std::optional<int> EnTempsReel(const std::filesystem::path& dossier, const std::function<int(TempsReel&)>& execute) {
  BoucleWin32 boucle;
  std::unique_ptr<LecteurMedia> lecteur = hote::CreeLecteurReel(dossier, &boucle);
  // A session's first window waits for Wine's desktop to start (some 10 s
  // with its services down), the player program's too: the script starts
  // once a window of ours could be made, as the desktop program's does.
  DestroyWindow(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  TempsReel reel{boucle, *lecteur, [&boucle](int64_t ms) { boucle.Laisse(ms); }};
  return execute(reel);
}

FabriqueSalle FabriqueSalleReelle() {
  return [](SalleSimulee& m) { return std::make_unique<SalleWin32Reelle>(m); };
}

}  // namespace melo::sim
