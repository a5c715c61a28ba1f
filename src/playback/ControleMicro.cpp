#include "playback/ControleMicro.h"

#include "app/Melorama.h"

namespace melo {

// Placeholder bodies; the playback engine fills them.
void ControleMicro::Annonces_Timer() {}
void ControleMicro::AttenteMicro_Timer() {}
void ControleMicro::SignaleBlocage() {}

}  // namespace melo
