// A build with no player program (Linux without libmpg123, libpulse,
// FluidSynth or Qt): the simulated player and room only.
#include "sim/Systeme.h"

namespace melo::sim {

std::optional<int> EnTempsReel(const std::filesystem::path&, const std::function<int(TempsReel&)>&) {
  return std::nullopt;
}

FabriqueSalle FabriqueSalleReelle() { return {}; }

}  // namespace melo::sim
