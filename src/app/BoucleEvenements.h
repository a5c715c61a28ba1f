#pragma once
// The one user-interface thread the bot lives on: timers that tick, blocking
// waits, and "let queued messages run". Handlers run one at a time; a tick due
// while a handler is busy is delivered after it, coalesced into one. Nothing
// in the engine reads the machine's clock except through this interface.
#include <cstdint>
#include <functional>
#include <string>

namespace melo {

class Minuterie {
 public:
  virtual ~Minuterie() = default;
  // Enabled = True: the first tick comes one interval later. No effect on a
  // timer that already runs.
  virtual void Demarre() = 0;
  virtual void Arrete() = 0;
  virtual bool Actif() const = 0;
  virtual int Intervalle() const = 0;
  // Runs one tick now, whether it runs or not: a runner whose clock stands
  // still while the operator's hand moves.
  virtual void Declenche() = 0;
};

class BoucleEvenements {
 public:
  virtual ~BoucleEvenements() = default;
  // Milliseconds since the program started.
  virtual int64_t Maintenant() const = 0;
  // Blocks the thread (Sleep): time passes, nothing else runs meanwhile.
  virtual void Attendre(int ms) = 0;
  // Runs the handlers that are due now (DoEvents).
  virtual void LaisserPasser() = 0;
  // Lets the windows show the state as it is now, without running anything
  // else (a control's Refresh); nothing to do where no window is drawn.
  virtual void Rafraichit() {}
  // A timer owned by the loop, created stopped.
  virtual Minuterie* CreeMinuterie(std::string nom, int intervalleMs, std::function<void()> tic) = 0;
  // A one-shot event (a player's end of stream, a window event) delivered at
  // `quand` or as soon as the thread is free after it.
  virtual void Programme(int64_t quand, std::function<void()> action) = 0;
};

}  // namespace melo
