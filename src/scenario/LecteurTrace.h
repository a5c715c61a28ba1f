#pragma once
// Any media player, with the runner's PLAY, END and STOPPED lines: what the
// simulated player prints by itself, for a run with the real player.
#include <functional>
#include <string>

#include "playback/LecteurMedia.h"

namespace melo::scenario {

class LecteurTrace : public LecteurMedia {
 public:
  LecteurTrace(LecteurMedia& l, std::function<void(const std::string&)> evenement)
      : l_(l), evenement_(std::move(evenement)) {
    l_.FinDeFlux = [this] {
      evenement_("END " + l_.URL());
      if (FinDeFlux) FinDeFlux();
    };
    // The room line tells of it; the runner adds nothing.
    l_.ErreurLecture = [this](const std::string& raison) {
      if (ErreurLecture) ErreurLecture(raison);
    };
  }
  ~LecteurTrace() override {
    l_.FinDeFlux = nullptr;
    l_.ErreurLecture = nullptr;
  }

  void FixeURL(const std::string& chemin) override {
    const bool joue = Joue();
    l_.FixeURL(chemin);
    if (joue && !Joue()) evenement_("STOPPED " + precedent_);
    precedent_ = chemin;
  }
  std::string URL() const override { return l_.URL(); }
  void FixeAutoStart(bool v) override { l_.FixeAutoStart(v); }
  bool AutoStart() const override { return l_.AutoStart(); }
  void FixeVolume(int v) override { l_.FixeVolume(v); }
  int Volume() const override { return l_.Volume(); }
  void Play() override {
    l_.Play();
    evenement_("PLAY " + l_.URL());
  }
  void Stop() override {
    const bool joue = Joue();
    l_.Stop();
    if (joue) evenement_("STOPPED " + l_.URL());
  }
  std::string PositionCourante() const override { return l_.PositionCourante(); }
  int EtatLecture() const override { return l_.EtatLecture(); }

 private:
  // Playing, or opening the title: 9 is the control's "transitioning".
  bool Joue() const { return l_.EtatLecture() == kEnLecture || l_.EtatLecture() == 9; }

  LecteurMedia& l_;
  std::function<void(const std::string&)> evenement_;
  std::string precedent_;
};

}  // namespace melo::scenario
