#pragma once
// The player inside melorama-lecteur on Linux: our own decoders (WAV reader,
// libmpg123, FluidSynth) and one output (PulseAudio, or a silent one that
// keeps real time). A title is decoded on a thread of its own; nothing here
// calls back into the program from it: the state is read.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "playback/LecteurMedia.h"

namespace melo {

class Decodeur;
class SortieAudio;
class SynthetiseurMidi;

class LecteurPulse : public LecteurMedia {
 public:
  static constexpr int kArrete = 1, kPret = 10;
  static constexpr const char* kSoundFontDefaut = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

  // `muet`: never try the sound server (measures, tests).
  explicit LecteurPulse(const std::filesystem::path& soundFont = kSoundFontDefaut, bool muet = false);
  ~LecteurPulse() override;

  void FixeURL(const std::string& chemin) override;
  std::string URL() const override { return url_; }
  void FixeAutoStart(bool v) override { autoStart_ = v; }
  bool AutoStart() const override { return autoStart_; }
  void FixeVolume(int v) override;
  int Volume() const override { return volume_; }
  void Play() override;  // opens the file at once: throws ErreurLecteur with the reason
  void Stop() override;
  std::string PositionCourante() const override;
  int EtatLecture() const override { return etat_; }

 private:
  std::unique_ptr<Decodeur> OuvreDecodeur(const std::filesystem::path& chemin);
  void Joue(std::unique_ptr<Decodeur> d);
  void Arrete(int etat);

  std::unique_ptr<SynthetiseurMidi> synthe_;
  bool muet_;
  std::string url_;
  bool autoStart_ = true;
  int volume_ = 50;
  std::atomic<float> gain_{0.0f};
  std::atomic<int> etat_{0};
  std::atomic<bool> arret_{false};
  // The position: the time since the first block went out.
  std::atomic<int64_t> debutMs_{0};
  std::thread fil_;
};

}  // namespace melo
