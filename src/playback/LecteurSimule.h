#pragma once
// A player with no sound, on any event loop: a title plays for a set length,
// then raises its end of stream. Scripts drive it (title-length, end-title,
// player fail/stall) in melorama-sim and in the desktop program.
#include <functional>
#include <string>

#include "app/BoucleEvenements.h"
#include "playback/LecteurMedia.h"

namespace melo {

class LecteurSimule : public LecteurMedia {
 public:
  static constexpr int kArrete = 1, kTermine = 8, kTransition = 9;

  explicit LecteurSimule(BoucleEvenements& boucle) : boucle_(boucle) {}

  // "PLAY path", "END path", "STOPPED path" (native paths).
  std::function<void(const std::string&)> Evenement;

  int64_t DureeTitreMs = 180000;  // every title's length, or the fallback below
  // Each title plays for the length read from its file (one without a
  // readable length: DureeTitreMs), until a script imposes one.
  bool DureeDuFichier = false;
  bool EchecProchain = false;     // player fail
  bool BlocageProchain = false;   // player stall
  void ImposeDuree(int64_t ms);   // title-length
  void TermineTitre();            // end-title

  void FixeURL(const std::string& chemin) override { url_ = chemin; }
  std::string URL() const override { return url_; }
  void FixeAutoStart(bool v) override { autoStart_ = v; }
  bool AutoStart() const override { return autoStart_; }
  void FixeVolume(int v) override { volume_ = v < 0 ? 0 : v > 100 ? 100 : v; }
  int Volume() const override { return volume_; }
  void Play() override;
  void Stop() override;
  std::string PositionCourante() const override;
  int EtatLecture() const override { return etat_; }

 private:
  void Signale(const std::string& e) {
    if (Evenement) Evenement(e);
  }
  int64_t DureeDe(const std::string& chemin) const;

  BoucleEvenements& boucle_;
  std::string url_;
  std::string enCours_;
  bool autoStart_ = true;
  int volume_ = 50;
  int etat_ = 0;
  int64_t debut_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace melo
