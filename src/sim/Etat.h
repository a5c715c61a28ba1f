#pragma once
// Forwarding: removed once the desktop program uses scenario/ directly.
#include "scenario/Journal.h"

namespace melo::sim {
using scenario::CheminChoisi;
using scenario::CheminRelatif;
using scenario::LigneBoite;
using scenario::LignesEtat;
using scenario::LigneSalle;
using scenario::LignesFile;
}  // namespace melo::sim
