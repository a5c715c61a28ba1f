/*
 * Loads owner nicknames from the Owners section of a profile file, and answers case-insensitive
 * owner checks against them.
 */
#include "app/Droits.h"

#include "app/Profil.h"
#include "support/Texte.h"

namespace melo {

void Droits::LitDroits(const std::filesystem::path& fichier) {
  TableOwners.clear();
  ChaineOwners.assign(1, '-');
  const ProfilLu profil(fichier);
  for (long k = 1;; ++k) {
    std::string v = profil.Valeur("Owners", texte::Dec(k));
    // Reading stops at the first empty value, so keys after a gap are never read and no stored
    // owner is empty.
    if (v.empty()) break;
    ChaineOwners.append(v).push_back('-');
    TableOwners.push_back(std::move(v));
  }
}

int Droits::EstOwner(const std::string& pseudo) const {
  const std::string p = texte::Majuscules(pseudo);
  for (const std::string& o : TableOwners) {
    if (texte::Majuscules(o) == p) return 1;
  }
  // An empty nickname therefore always gets 3.
  return 3;
}

}  // namespace melo
