/*
 * Helpers that build and query the flat lists of control values that windows return from
 * Controles, and that name each value the way a form control would.
 */
#include "app/Fenetre.h"

#include "support/Texte.h"

namespace melo {

std::string NomComplet(const ValeurControle& v) {
  using P = Propriete;
  switch (v.propriete) {
    case P::Texte: return v.controle;
    case P::Visible: return v.controle + ".Visible";
    case P::Actif: return v.controle + ".Enabled";
    case P::Entrees: return v.controle + ".ListCount";
    // Example: entry 2 of control "Liste" becomes "Liste(2)".
    case P::Entree: return v.controle + "(" + texte::Dec(v.index) + ")";
    case P::Selection: return v.controle + ".Selection";
    case P::Min: return v.controle + ".Min";
    case P::Max: return v.controle + ".Max";
    case P::Haut: return v.controle + ".Top";
    case P::Hauteur: return v.controle + ".Height";
  }
  // Reached only for a value outside the enum's listed cases.
  return v.controle;
}

std::string ValeurDe(const ValeursControles& v, std::string_view controle, Propriete p, int index) {
  for (const ValeurControle& c : v)
    if (c.controle == controle && c.propriete == p && c.index == index) return c.valeur;
  return "";
}

ValeurControle Nombre(std::string controle, Propriete p, long long n) {
  return {std::move(controle), p, texte::Dec(n)};
}

// Example: entries {"a", "b"} with selection 2 give ListCount 2, then (1) "a", (2) "b", then
// Selection 2; selection 0 means none.
void AjouteListe(ValeursControles& v, const std::string& controle, const std::vector<std::string>& l, int selection) {
  v.push_back(Nombre(controle, Propriete::Entrees, static_cast<long long>(l.size())));
  for (size_t i = 0; i < l.size(); ++i) v.push_back({controle, Propriete::Entree, l[i], static_cast<int>(i + 1)});
  v.push_back(Nombre(controle, Propriete::Selection, selection));
}

}  // namespace melo
