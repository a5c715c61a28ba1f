/*
 * LitPrefs reads section Parametres of melorama.ini one key at a time, and each LitIni call
 * rereads the whole file. Fields it does not read keep their current values.
 */
#include "app/Reglages.h"

#include "app/Profil.h"
#include "support/Texte.h"

namespace melo {

std::string Reglages::PhraseAccueilDefaut() {
  return texte::A("$N, le Melorama est en service : tapez $aide pour les commandes :-)");
}

void Reglages::LitPrefs(const std::filesystem::path& fichierIni) {
  // Only the exact value "Perso" turns the link off; a missing key keeps it on.
  LienEnSalle = LitIni("Parametres", "LienRoom", fichierIni) != "Perso";
  std::string phrase = LitIni("Parametres", "PhraseAccueil", fichierIni);
  PhraseBienvenue = phrase.empty() ? PhraseAccueilDefaut() : phrase;
  // Only "1", blanks aside, turns an extra on.
  auto actif = [&](const char* cle) { return texte::Trim(LitIni("Parametres", cle, fichierIni)) == "1"; };
  PageCatalogue = actif("PageCatalogue");
  Recherche = actif("Recherche");
  FileEquitable = actif("FileEquitable");
  Historique = actif("Historique");
  const double max = texte::ValeurDebut(LitIni("Parametres", "MaxParPersonne", fichierIni));
  // The fraction is dropped and the value capped at 50: 7.9 gives 7, 80 gives 50, and zero or less
  // gives 0.
  MaxParPersonne = max >= kMaxParPersonne ? kMaxParPersonne : max > 0 ? static_cast<int>(max) : 0;
}

}  // namespace melo
