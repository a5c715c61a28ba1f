#include "app/Fenetre.h"

#include "support/Texte.h"

namespace melo {

void AjouteListe(ValeursControles& v, const std::string& nom, const std::vector<std::string>& l, int selection) {
  v.push_back({nom + ".ListCount", texte::Dec(static_cast<long long>(l.size()))});
  for (size_t i = 0; i < l.size(); ++i)
    v.push_back({nom + "(" + texte::Dec(static_cast<long long>(i + 1)) + ")", l[i]});
  v.push_back({nom + ".Selection", texte::Dec(selection)});
}

std::string ValeurDe(const ValeursControles& v, std::string_view nom) {
  for (const ValeurControle& c : v)
    if (c.nom == nom) return c.valeur;
  return "";
}

}  // namespace melo
