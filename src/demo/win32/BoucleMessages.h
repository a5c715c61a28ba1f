#pragma once
// The event loop of the demonstration room: the thread's window messages, on
// the machine's clock. Timers and one-shot events are thread timers
// (SetTimer without a window), run by the message loop's DispatchMessage.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/BoucleEvenements.h"

namespace melo {

class BoucleMessages : public BoucleEvenements {
 public:
  BoucleMessages();
  ~BoucleMessages() override;

  int64_t Maintenant() const override;
  void Attendre(int ms) override;
  void LaisserPasser() override;
  Minuterie* CreeMinuterie(std::string nom, int intervalleMs, std::function<void()> tic) override;
  void Programme(int64_t quand, std::function<void()> action) override;

 private:
  class MinuterieWin32;
  uint64_t debut_;
  std::vector<std::unique_ptr<MinuterieWin32>> minuteries_;
};

}  // namespace melo
