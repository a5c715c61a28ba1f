#include "chat/LignesChat.h"

#include <algorithm>

namespace melo {

LignesARebours::LignesARebours(std::string_view texte) : texte_(texte) {
  fin_ = texte.rfind("\r\n");
  epuise_ = fin_ == std::string_view::npos;
}

bool LignesARebours::Suivante(std::string_view& ligne) {
  if (epuise_) return false;
  size_t precedent = fin_ == 0 ? std::string_view::npos : texte_.rfind("\r\n", fin_ - 1);
  size_t debut = precedent == std::string_view::npos ? 0 : precedent + 2;
  ligne = texte_.substr(debut, fin_ - debut);
  if (precedent == std::string_view::npos) {
    epuise_ = true;
  } else {
    fin_ = precedent;
  }
  return true;
}

std::string_view DerniereLigneComplete(std::string_view texte) {
  std::string_view ligne;
  LignesARebours lignes(texte);
  return lignes.Suivante(ligne) ? ligne : std::string_view{};
}

NouvellesLignes LignesDepuis(std::string_view texte, std::string_view derniereVue, size_t max) {
  NouvellesLignes r;
  LignesARebours lignes(texte);
  std::string_view ligne;
  if (!lignes.Suivante(ligne)) return r;
  r.complete = true;
  r.derniere = ligne;
  do {
    if (ligne == derniereVue) {
      r.retrouvee = true;
      std::reverse(r.lignes.begin(), r.lignes.end());
      return r;
    }
    if (r.lignes.size() == max) break;
    r.lignes.push_back(ligne);
  } while (lignes.Suivante(ligne));
  r.lignes.clear();
  return r;
}

}  // namespace melo
