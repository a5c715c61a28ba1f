#pragma once
// In-memory settings shared by several parts, set from melorama.ini.
#include <cstdint>
#include <filesystem>
#include <string>

namespace melo {

class Reglages {
 public:
  static std::string PhraseAccueilDefaut();  // PHRASE_ACCUEIL_DEFAUT, Windows-1252

  bool LienEnSalle = true;
  std::string PhraseBienvenue = PhraseAccueilDefaut();
  bool AnnoncesActives = false;
  int16_t PeriodeAnnonces = 120;
  bool ConsoleDessus = true;
  bool AntiSilence = false;
  // Each publication also writes and uploads the catalogue page.
  bool PageCatalogue = false;

  // LienRoom, PhraseAccueil and PageCatalogue of section Parametres.
  void LitPrefs(const std::filesystem::path& fichierIni);
};

}  // namespace melo
