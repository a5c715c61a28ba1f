#pragma once
// The engine's own thread, as a toolkit runs it: its loop (timers, waits),
// calls posted to it, and nested loops for the modal attach form and chooser.
// The engine keeps its one-thread semantics there; the windows never wait.
#include <functional>

#include "app/BoucleEvenements.h"

namespace melo::hote {

class FilMoteur {
 public:
  virtual ~FilMoteur() = default;
  // Starts the thread; `debut` runs on it first, with the thread's loop.
  virtual void Demarre(std::function<void(BoucleEvenements&)> debut) = 0;
  // Any thread: runs f on the engine's thread.
  virtual void Poste(std::function<void()> f) = 0;
  // On the engine's thread: runs its timers and posted calls until
  // QuitteModal. Nested loops end innermost first.
  virtual void TourneModal() = 0;
  virtual void QuitteModal() = 0;
  // Called on the engine's thread after each tick the loop ran by itself,
  // and before each wait: the windows may show the state then.
  virtual void ApresTic(std::function<void()> montre) = 0;
  // Runs `fin` on the engine's thread, ends the thread and waits for it.
  virtual void Arrete(std::function<void()> fin) = 0;
};

}  // namespace melo::hote
