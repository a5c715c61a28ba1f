#pragma once
// The attach algorithm of the form ConnexMan: the operator drags onto the
// room window; at the release the room's child windows are recorded.
#include "roomlink/SystemeFenetres.h"

namespace melo {

class Melorama;

class ConnexMan {
 public:
  explicit ConnexMan(Melorama& m) : m_(m) {}

  Hwnd Hwnd_ = 0;  // the form's own window, for keep-above (0 when headless)

  void Activation();     // the form comes to the front
  void BoutonEnfonce();  // mouse down on the form: Timer1 starts
  void Timer1_Timer();   // FenetreSalle = window under the pointer
  // Mouse up: looks for the room's children under FenetreSalle. Returns true
  // when the attach succeeded (the form then hides itself).
  bool BoutonRelache();

 private:
  Melorama& m_;
};

}  // namespace melo
