#include "app/Reglages.h"

#include "app/Profil.h"
#include "support/Texte.h"

namespace melo {

std::string Reglages::PhraseAccueilDefaut() {
  return texte::A("$N, le Melorama est en service : tapez $aide pour les commandes :-)");
}

void Reglages::LitPrefs(const std::filesystem::path& fichierIni) {
  LienEnSalle = LitIni("Parametres", "LienRoom", fichierIni) != "Perso";
  std::string phrase = LitIni("Parametres", "PhraseAccueil", fichierIni);
  PhraseBienvenue = phrase.empty() ? PhraseAccueilDefaut() : phrase;
  PageCatalogue = texte::Trim(LitIni("Parametres", "PageCatalogue", fichierIni)) == "1";
}

}  // namespace melo
