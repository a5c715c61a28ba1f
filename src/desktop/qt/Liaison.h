#pragma once
// The program's model-driven windows on the GUI thread: each is built from
// its Designer form, and a copy of its model's values (taken on the engine's
// thread) is applied to the widgets of the same names.
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "app/Fenetre.h"

namespace melo::bureau {

// What the engine's thread hands over of a model; nothing of it refers back.
struct CopieFenetre {
  std::string nom;
  std::string caption;  // Windows-1252
  bool dessus = false;
  bool modale = false;
  ValeursControles controles;
};
CopieFenetre Copie(const Fenetre& f);

// The window of that name from its form, or null for an unknown name.
std::unique_ptr<QWidget> CreeFenetreModele(const std::string& nom);

// A text box being typed in carries this property while the engine has not
// handled all its keys yet; the engine's echoes do not overwrite it.
inline constexpr char kSaisiesEnCours[] = "saisiesEnCours";

// Applies `v` to the widgets under `racine` whose objectName is the control's
// ("Label1(3)" of a non-list is the widget "Label1_3"). `avant` is what the
// last copy said; a text box is rewritten only when the model's value changed
// since then. Texts arrive in Windows-1252.
void AppliqueValeurs(QWidget* racine, const ValeursControles& v, std::map<std::string, std::string>& avant);

}  // namespace melo::bureau
