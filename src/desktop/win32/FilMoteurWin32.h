#pragma once
// The engine's own thread in the Win32 program: a std::thread whose loop
// dispatches that thread's window messages (the engine's timers, the calls
// posted to it, and the MCI player's notify window, which lives there),
// with nested loops for the modal attach form and chooser.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/FilMoteur.h"
#include "support/FilePostee.h"

namespace melo::bureau {

class FilMoteurWin32 : public hote::FilMoteur {
 public:
  FilMoteurWin32();
  ~FilMoteurWin32() override;
  void Demarre(std::function<void(BoucleEvenements&)> debut) override;
  void Poste(std::function<void()> f) override;
  void TourneModal() override;
  void QuitteModal() override;
  void ApresTic(std::function<void()> montre) override;
  void Arrete(std::function<void()> fin) override;

  class Boucle;

 private:
  void Corps(std::function<void(BoucleEvenements&)> debut);
  void Vide();  // runs the posted calls

  std::thread fil_;
  std::unique_ptr<Boucle> boucle_;  // built and destroyed on the thread
  std::atomic<void*> fenetre_{nullptr};  // HWND: the thread's message window
  FilePostee poste_;
  std::vector<bool*> modales_;
  friend class Boucle;
};

}  // namespace melo::bureau
