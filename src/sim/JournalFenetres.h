#pragma once
// Forwarding: removed once the desktop program uses scenario/ directly.
#include "scenario/JournalFenetres.h"

namespace melo::sim {
using scenario::JournalFenetres;
}  // namespace melo::sim
