#pragma once
// What the runner takes from its system, chosen once by CMake: win32/ on
// Windows, qt/ where the player program is built, SansSysteme.cpp otherwise.
#include <filesystem>
#include <functional>
#include <optional>

#include "sim/Simulateur.h"

namespace melo::sim {

// `--player real`: runs `execute` with a loop on the machine's clock and the
// real player, both alive until it returns, and gives back what it returns.
// Nothing where this build has no real player.
std::optional<int> EnTempsReel(const std::filesystem::path& dossier, const std::function<int(TempsReel&)>& execute);

// `--salle win32`: a real room window in front of the simulated room; empty
// where this system has none.
FabriqueSalle FabriqueSalleReelle();

}  // namespace melo::sim
