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
  // The operator's anti-silence switch, and whether it runs: typing a new
  // delay suspends it until the delay is validated.
  bool AntiSilenceChoisi = false;
  bool AntiSilence = false;
  // Seconds of silence before a title is drawn, as the operator's box reads.
  double DelaiAntiSilence = 120;
  // Each publication also writes and uploads the catalogue page.
  bool PageCatalogue = false;
  // The room's extras, all off unless melorama.ini asks: $CHERCHE, the fair
  // queue, a per-person cap (0: none) and the history.
  bool Recherche = false;
  bool FileEquitable = false;
  int MaxParPersonne = 0;  // 0..kMaxParPersonne
  bool Historique = false;
  static constexpr int kMaxParPersonne = 50;

  // LienRoom, PhraseAccueil, PageCatalogue and the extras of section Parametres.
  void LitPrefs(const std::filesystem::path& fichierIni);
};

}  // namespace melo
