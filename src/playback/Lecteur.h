#pragma once
// The player state machine over the media player.
#include <cstdint>
#include <string>

namespace melo {

class Melorama;
struct EntreeAttente;

class Lecteur {
 public:
  explicit Lecteur(Melorama& m) : m_(m) {}

  int16_t EnLecture = 0;
  bool PauseDemandee = false;
  bool EnPause = false;
  bool ModeAuto = false;
  std::string RepAuto;
  bool SortieModeAuto = false;
  int16_t CompteurSilence = 0;
  int16_t tempoannonce = 0;
  std::string DemandeurEnCours, TitreEnCours, ArtisteEnCours, AlbumEnCours, DureeEnCours, SelectionEnCours;

  // The playing state that the library's Init resets (queue, player, talk,
  // announcement position, volume 50).
  void Reinitialise();

  void timerplay_Timer();
  void TimerLecture_Timer();
  void JoueTitre(const std::string& chemin, const std::string& relatif);
  void MPlayer_EndOfStream();
  // A started title failed in the player: the same path as a title that
  // could not start.
  void MPlayer_Erreur();
  void RetourAttente();
  void TirageAuto();

  // The room line announcing a title about to start.
  std::string TexteAnnonce(const EntreeAttente& e) const;
  // The titles waiting after the one starting or playing (while it starts,
  // it is still the head of the queue, which it leaves last).
  int EnAttenteApres() const;

 private:
  // A drawn title: file, console text and selection code.
  struct Tirage {
    bool trouve = false;
    std::string chemin, relatif, selection;
  };

  void AntiSilenceTic();
  void BanniereTic();
  void AucuneLectureTic();
  void DemarreTete();
  void EchecLecture();
  Tirage TireUnRepertoire();
  Tirage TireTousRepertoires();
  Tirage RienATirer();
  // 1 + the integer part of nombre x r, r uniform in [0, 1).
  int TireNumero(int nombre);

  Melorama& m_;
  bool teteEnDemarrage_ = false;
};

}  // namespace melo
