#pragma once
// A window of the program as a model: the values its controls show, each
// naming its control and what of it it gives, which the host applies to the
// widgets of the same name.
// Every decision is in the model; the host only shows and forwards events.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace melo {

// What of a control a value gives. The front ends switch on it; the journal
// and the scripts name it as the original forms did (NomComplet).
enum class Propriete {
  Texte,      // "X": text, caption, or state ("1"/"0": a check box, an option button, a menu entry's mark)
  Visible,    // "X.Visible", "1"/"0": given only for controls that can change it
  Actif,      // "X.Enabled", "1"/"0": likewise
  Entrees,    // "X.ListCount": a list's number of entries
  Entree,     // "X(3)": a list's entry `index`, from 1
  Selection,  // "X.Selection": a list's selected entry, from 1; 0 for none
  Min,        // "X.Min": a scroll bar's range, given before its position
  Max,        // "X.Max"
  Haut,       // "X.Top": a panel's top, in twips
  Hauteur,    // "Fenetre.Height": the window's own height in twips, caption and borders included
};

// A control's value. `controle` is the name ListeFenetres gives it (an
// element of a control array is "Label1(3)"); texts are Windows-1252.
struct ValeurControle {
  std::string controle;
  Propriete propriete = Propriete::Texte;
  int index = 0;  // the entry, for Propriete::Entree only
  std::string valeur;
  // A text (or a state), the commonest value: {"Label3", texte}.
  ValeurControle(std::string c, std::string v) : controle(std::move(c)), valeur(std::move(v)) {}
  ValeurControle(std::string c, Propriete p, std::string v, int i = 0)
      : controle(std::move(c)), propriete(p), index(i), valeur(std::move(v)) {}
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

// The name the journal's SHOW lines and the scripts give a value: "X",
// "X.Visible", "X(3)", ...
std::string NomComplet(const ValeurControle& v);

// A value among a window's; "" when it gives none.
std::string ValeurDe(const ValeursControles& v, std::string_view controle, Propriete p = Propriete::Texte,
                     int index = 0);

inline std::string Bool01(bool b) { return b ? "1" : "0"; }
inline ValeurControle VisibleSi(std::string controle, bool b) {
  return {std::move(controle), Propriete::Visible, Bool01(b)};
}
inline ValeurControle ActifSi(std::string controle, bool b) {
  return {std::move(controle), Propriete::Actif, Bool01(b)};
}
// A number: a scroll bar's range, a panel's top, the window's height.
ValeurControle Nombre(std::string controle, Propriete p, long long n);

// Appends a list box's entries; `selection` counts from 1, 0 for none.
void AjouteListe(ValeursControles& v, const std::string& controle, const std::vector<std::string>& l, int selection);

}  // namespace melo
