#pragma once
// Forwarding: removed once the desktop program uses scenario/ directly.
#include "scenario/Directives.h"

namespace melo::sim {
using scenario::ErreurScript;
using scenario::Lecture;
using scenario::Ms;
using scenario::Numero;
using scenario::Secondes;
using scenario::SurOff;
using scenario::Volume;
}  // namespace melo::sim
