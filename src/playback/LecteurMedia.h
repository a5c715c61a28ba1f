#pragma once
// The media player control, as the player state machine uses it.
#include <functional>
#include <stdexcept>
#include <string>

namespace melo {

// Raised by a player that cannot do what it was asked (Play on a bad file).
struct ErreurLecteur : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LecteurMedia {
 public:
  static constexpr int kEnLecture = 3;    // playState while playing
  static constexpr int kTermine = 8;      // at the title's natural end
  static constexpr int kTransition = 9;   // while the title opens

  virtual ~LecteurMedia() = default;
  virtual void FixeURL(const std::string& chemin) = 0;  // native path, "" to empty
  virtual std::string URL() const = 0;
  virtual void FixeAutoStart(bool v) = 0;
  virtual bool AutoStart() const = 0;
  virtual void FixeVolume(int v) = 0;  // read back clamped to 0..100
  virtual int Volume() const = 0;
  virtual void Play() = 0;  // may throw ErreurLecteur
  virtual void Stop() = 0;
  virtual std::string PositionCourante() const = 0;  // "01:23", "" when stopped
  virtual int EtatLecture() const = 0;               // playState

  // The end-of-stream event; the engine sets it, the player raises it.
  std::function<void()> FinDeFlux;
  // A title that Play() accepted and that then cannot go on (the player
  // failed, froze or died): raised once, instead of the end of stream.
  std::function<void(const std::string& raison)> ErreurLecture;
};

}  // namespace melo
