#pragma once
// Forwarding: removed once the desktop program uses scenario/ directly.
#include "scenario/LecteurTrace.h"

namespace melo::sim {
using scenario::LecteurTrace;
}  // namespace melo::sim
