#pragma once
// A window of the program as a model: the values its controls show, as
// (control, value) pairs the host applies to the widgets of the same name.
// Every decision is in the model; the host only shows and forwards events.
#include <string>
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
};
using ValeursControles = std::vector<ValeurControle>;

class Fenetre {
 public:
  virtual ~Fenetre() = default;
  virtual const char* Nom() const = 0;   // the window's name: "TesteMP3", "VisuTitres", ...
  virtual std::string Caption() const = 0;  // title bar (Windows-1252)
  virtual ValeursControles Controles() const = 0;
  virtual bool Modale() const { return false; }
  // Stays above the other windows while shown.
  virtual bool Dessus() const { return false; }
  bool Visible = false;
};

// Appends a list box's entries; `selection` counts from 1, 0 for none.
void AjouteListe(ValeursControles& v, const std::string& nom, const std::vector<std::string>& l, int selection);
inline std::string Bool01(bool b) { return b ? "1" : "0"; }

}  // namespace melo
