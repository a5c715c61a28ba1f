#pragma once
// The engine's loop on a real clock: Qt timers on the thread that creates the
// loop, which must run a Qt event loop. Attendre blocks that thread, so every
// timer of the engine is delayed by it; a tick overdue after a wait is
// delivered once, as a desktop timer does.
#include <QElapsedTimer>
#include <QObject>

#include "app/qt/Guichet.h"
#include <functional>
#include <memory>
#include <vector>

#include "app/BoucleEvenements.h"

namespace melo {

class BoucleQt : public BoucleEvenements {
 public:
  BoucleQt();
  ~BoucleQt() override;
  int64_t Maintenant() const override { return debut_.elapsed(); }
  void Attendre(int ms) override;
  void LaisserPasser() override;
  void Rafraichit() override {
    if (Montre) Montre();
  }
  Minuterie* CreeMinuterie(std::string nom, int intervalleMs, std::function<void()> tic) override;
  void Programme(int64_t quand, std::function<void()> action) override;

  // Called whenever the windows may show the engine's state: after each
  // tick or event handled from the loop itself, and before each blocking
  // wait or LaisserPasser (the engine is between two steps there too).
  std::function<void()> Montre;
  // The object the loop's timers belong to (its thread runs the handlers),
  // and where other threads hand it work.
  Guichet* Contexte() { return &contexte_; }

 private:
  class MinuterieQt;
  void Traite(const std::function<void()>& action);

  Guichet contexte_;
  QElapsedTimer debut_;
  int profondeur_ = 0;
  std::vector<std::unique_ptr<MinuterieQt>> minuteries_;
};

}  // namespace melo
