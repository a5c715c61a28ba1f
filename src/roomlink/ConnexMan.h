#pragma once
// The attach algorithm of the form ConnexMan: the operator drags onto the
// room window; at the release the room's child windows are recorded.
#include "app/Fenetre.h"
#include "roomlink/SystemeFenetres.h"

namespace melo {

class Melorama;

class ConnexMan : public Fenetre {
 public:
  explicit ConnexMan(Melorama& m) : m_(m) {}
  const char* Nom() const override { return "ConnexMan"; }
  std::string Caption() const override;
  ValeursControles Controles() const override;
  bool Modale() const override { return true; }
  // The drag: pressed anywhere on the form, released over the room. The
  // close box ends the program.
  void Evenement(const Geste& g) override;

  Hwnd Hwnd_ = 0;  // the form's own window, for keep-above (0 when headless)

  void Activation();     // the form comes to the front
  void BoutonEnfonce();  // mouse down on the form: Timer1 starts
  void Timer1_Timer();   // FenetreSalle = window under the pointer
  // Mouse up: looks for the room's children under FenetreSalle. Returns true
  // when the attach succeeded; the form then hides itself.
  bool BoutonRelache();

 private:
  Melorama& m_;
};

}  // namespace melo
