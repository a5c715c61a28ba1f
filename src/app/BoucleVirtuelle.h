#pragma once
// Event loop on a virtual clock: time moves only when the engine waits or the
// owner lets it run (Avance). Used by the tests and the scenario runner.
#include <memory>
#include <vector>

#include "app/BoucleEvenements.h"

namespace melo {

class BoucleVirtuelle : public BoucleEvenements {
 public:
  BoucleVirtuelle();
  ~BoucleVirtuelle() override;
  int64_t Maintenant() const override { return maintenant_; }
  void Attendre(int ms) override;
  void LaisserPasser() override;
  Minuterie* CreeMinuterie(std::string nom, int intervalleMs, std::function<void()> tic) override;
  void Programme(int64_t quand, std::function<void()> action) override;

  // Lets `ms` milliseconds pass, running every tick and event due up to then.
  void Avance(int64_t ms);
  // Runs what is due now without moving the clock.
  void ExecuteDus() { ExecuteJusqua(maintenant_); }
  bool Occupe() const { return profondeur_ > 0; }

 private:
  struct MinuterieV;
  struct Evenement {
    int64_t quand;
    uint64_t ordre;
    std::function<void()> action;
  };
  // Runs events due at or before `limite`, moving the clock to each one's time.
  void ExecuteJusqua(int64_t limite);
  bool ExecuteProchain(int64_t limite);

  int64_t maintenant_ = 0;
  uint64_t ordre_ = 0;
  int profondeur_ = 0;
  std::vector<std::unique_ptr<MinuterieV>> minuteries_;
  std::vector<Evenement> evenements_;
};

}  // namespace melo
