#pragma once
// Talk control: the blocked microphone, the refused audio channel, the wait
// for a free talk, the periodic service line.
#include <cstdint>

namespace melo {

class Melorama;

class ControleMicro {
 public:
  explicit ControleMicro(Melorama& m) : m_(m) {}

  bool MicroBloque = false;
  bool VoixBloquee = false;
  bool BlocageSignale = false;
  int16_t tempmicbloque = 0;
  int16_t tempoversion = 0;

  void Annonces_Timer();
  void AttenteMicro_Timer();
  // The once-per-blocking notice of the player tick while MicroBloque.
  void SignaleBlocage();

 private:
  Melorama& m_;
};

}  // namespace melo
