#pragma once
// A window of the program as a model: the values its controls show, as
// (control, value) pairs the host applies to the widgets of the same name.
// Every decision is in the model; the host only shows and forwards events.
#include <string>
#include <string_view>
#include <vector>

namespace melo {

// "Nom" is the control's text, caption, or state ("1"/"0" for a check box or
// an option button); "Nom.Visible" and "Nom.Enabled" are "1"/"0" and are
// given only for controls that can change them; a list box gives
// "Nom.ListCount", "Nom(1)" to "Nom(n)" and "Nom.Selection" (0 for none).
// Texts are Windows-1252.
struct ValeurControle {
  std::string nom;
  std::string valeur;
  bool operator==(const ValeurControle&) const = default;
};
using ValeursControles = std::vector<ValeurControle>;

// What the operator does to a control. A front end turns any widget's event
// into one of these, by the control's name, and knows nothing of what it does.
enum class TypeGeste {
  Clic,        // a button, a label, a check box (valeur: 1 ticked, 0 not), a list line (valeur: from 1)
  DoubleClic,  // a list line (valeur), a folder line (texte: its path)
  Appui,       // the mouse pressed on the control (the attach form's picture, a box)
  Relache,     // the mouse released after an Appui
  Entree,      // Enter in a box (texte: the box's text)
  Saisie,      // a key typed in a box (texte: the box's text)
  Valeur,      // a scroll bar released, a drop-down entry chosen (valeur: position, or entry from 1)
  Menu,        // a menu entry
  Activation,  // the window came to the front (controle empty)
  Fermeture,   // the title bar's close box (controle empty)
};
struct Geste {
  TypeGeste type;
  std::string controle;
  std::string texte{};  // UTF-8, as typed; gestures with no text leave it out
  int valeur = 0;
};

class Fenetre {
 public:
  virtual ~Fenetre() = default;
  virtual const char* Nom() const = 0;   // the window's name: "TesteMP3", "VisuTitres", ...
  virtual std::string Caption() const = 0;  // title bar (Windows-1252)
  virtual ValeursControles Controles() const = 0;
  // The entries of lists the front end fills from the model, which the
  // journal leaves out (a drive list).
  virtual ValeursControles Entrees() const { return {}; }
  virtual bool Modale() const { return false; }
  // Stays above the other windows while shown.
  virtual bool Dessus() const { return false; }
  // The window it opens at the top-left corner of; "" to open centred.
  virtual const char* Ancre() const { return ""; }
  // The one way in for the operator's gestures.
  virtual void Evenement(const Geste& g) = 0;
  bool Visible = false;
};

// A control's value among a window's; "" when it gives none.
std::string ValeurDe(const ValeursControles& v, std::string_view nom);

// Appends a list box's entries; `selection` counts from 1, 0 for none.
void AjouteListe(ValeursControles& v, const std::string& nom, const std::vector<std::string>& l, int selection);
inline std::string Bool01(bool b) { return b ? "1" : "0"; }

}  // namespace melo
