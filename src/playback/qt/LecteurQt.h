#pragma once
// The media player on Qt Multimedia (GStreamer): MP3 and WAV files are
// decoded by GStreamer, MIDI files synthesised by FluidSynth and streamed to
// the same output. Lives on the thread that creates it, which must run a Qt
// event loop; no call blocks that thread for long.
#include <QObject>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/BoucleEvenements.h"
#include "playback/LecteurMedia.h"

class QMediaPlayer;

namespace melo {

class SynthetiseurMidi;
class FluxMidi;

class LecteurQt : public LecteurMedia {
 public:
  // playState values besides kEnLecture, as the media player reports them.
  static constexpr int kArrete = 1, kTermine = 8, kTransition = 9, kPret = 10;
  static constexpr const char* kSoundFontDefaut = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

  // With a loop, the end of stream reaches the engine as the loop's events
  // do; without one, as a queued Qt event.
  explicit LecteurQt(const std::filesystem::path& soundFont = kSoundFontDefaut, BoucleEvenements* boucle = nullptr);
  ~LecteurQt() override;

  void FixeURL(const std::string& chemin) override;
  std::string URL() const override { return url_; }
  void FixeAutoStart(bool v) override { autoStart_ = v; }
  bool AutoStart() const override { return autoStart_; }
  void FixeVolume(int v) override;
  int Volume() const override { return volume_; }
  void Play() override;
  void Stop() override;
  std::string PositionCourante() const override;
  int EtatLecture() const override { return etat_; }

 private:
  void Demarre();
  void Arrete(int etat);
  void Libere();
  void SurStatut(int statut);
  void SurErreur();
  void ApplitVolume();
  void SignaleFin();

  std::unique_ptr<SynthetiseurMidi> synthe_;
  std::unique_ptr<FluxMidi> flux_;
  // Receives the players' signals and the events queued for later; owns the
  // players. A fresh player per title: the backend's late news of an earlier
  // title cannot reach the next one.
  QObject contexte_;
  QMediaPlayer* joueur_ = nullptr;
  BoucleEvenements* boucle_;
  std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);  // for events that outlive the player
  std::string url_;
  bool autoStart_ = true;
  int volume_ = 50;
  int etat_ = 0;
  uint64_t generation_ = 0;  // one per start; late events of an older title are dropped
};

// The player of the desktop program: the sound font comes from the optional
// key SoundFont of [Parametres] in the program folder's melorama.ini (a
// relative path is taken from that folder).
std::unique_ptr<LecteurMedia> CreeLecteurReel(const std::filesystem::path& dossierProgramme,
                                              BoucleEvenements* boucle = nullptr);

}  // namespace melo
