#pragma once
// The player state machine over the media player.
#include <cstdint>
#include <string>

namespace melo {

class Melorama;
struct EntreeAttente;

// What the operator sees of the player: the state last reported, and the
// title shown with where it stands. Each value changes only at the moments
// the player reports it, so that a report stays until the next one.
struct EtatLecture {
  enum class Statut { AucunEncore, AttenteSelection, Silence, Diffusion, PauseDemandee, EnPauseSilence, MicroBloque };
  Statut statut = Statut::AucunEncore;
  int16_t silence = 0;  // seconds of silence at the report
  // The title shown (Windows-1252), empty when none.
  std::string titre, artiste, album, duree, demandeur, selection;
  std::string position;  // as the media player gives it
  std::string fichier;   // relative to the library
};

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
  EtatLecture Etat;
  // The volume in force, 0 to 100.
  static constexpr int kVolumeMin = 0, kVolumeMax = 100;
  int Volume = 50;
  std::string DemandeurEnCours, TitreEnCours, ArtisteEnCours, AlbumEnCours, DureeEnCours, SelectionEnCours;

  // The playing state that the library's Init resets (queue, player, talk,
  // announcement position, volume 50).
  void Reinitialise();
  // The operator's or the room's volume, within its range.
  void FixeVolume(int volume);
  // The title shown leaves the console.
  void OublieTitre();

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

  void Rapporte(EtatLecture::Statut s);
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
