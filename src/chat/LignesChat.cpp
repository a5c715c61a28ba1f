#include "chat/LignesChat.h"

#include <algorithm>

namespace melo {
namespace {

// Start of the last CR LF lying wholly before `avant`, or npos.
size_t CrLfAvant(std::string_view t, size_t avant) {
  for (size_t i = avant; i-- > 1;) {
    if (t[i] == '\n' && t[i - 1] == '\r') return i - 1;
  }
  return std::string_view::npos;
}

}  // namespace

LignesARebours::LignesARebours(std::string_view texte) : texte_(texte) {
  fin_ = CrLfAvant(texte, texte.size());
  epuise_ = fin_ == std::string_view::npos;
}

bool LignesARebours::Suivante(std::string_view& ligne) {
  if (epuise_) return false;
  size_t precedent = CrLfAvant(texte_, fin_);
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
  r.lignes.reserve(8);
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
