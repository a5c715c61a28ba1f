#pragma once
// Forwarding: removed once the desktop program uses scenario/ directly.
#include "playback/LecteurSimule.h"

namespace melo::sim {
using melo::LecteurSimule;
}  // namespace melo::sim
