#pragma once
// LecteurMedia on MCI (winmm): "mpegvideo" plays MP3 and WAV, "sequencer"
// plays MIDI (each format's device type: library/FormatsAudio.h). The end of
// a title comes as an MCI notify to a hidden window of the thread that
// created the player; that thread must dispatch its window messages (any
// Windows event loop does), and FinDeFlux is raised there.
// A title that never reports its end (MIDI with no synthesiser, under Wine)
// is ended by a watchdog at its length plus a margin.
#include <cstdint>
#include <string>

#include "playback/LecteurMedia.h"

namespace melo {

class LecteurMci : public LecteurMedia {
 public:
  static constexpr int kArrete = 1, kPause = 2, kTermine = 8, kTransition = 9;

  // `margeMs`: how long after its length a title that did not end is ended.
  // `sansDureeMs`: the watchdog of a title whose length MCI does not give.
  explicit LecteurMci(int margeMs = 5000, int sansDureeMs = 30 * 60 * 1000);
  ~LecteurMci() override;
  LecteurMci(const LecteurMci&) = delete;
  LecteurMci& operator=(const LecteurMci&) = delete;

  void FixeURL(const std::string& chemin) override;
  std::string URL() const override { return url_; }
  void FixeAutoStart(bool v) override { autoStart_ = v; }
  bool AutoStart() const override { return autoStart_; }
  void FixeVolume(int v) override;
  int Volume() const override { return volume_; }
  void Play() override;  // throws ErreurLecteur with MCI's own text
  void Stop() override;
  std::string PositionCourante() const override;
  int EtatLecture() const override;

  // Called by the hidden window.
  void Notification(bool reussie);
  void Chien();  // the watchdog

 private:
  void Ferme();
  long Envoie(const std::wstring& commande, std::wstring* reponse = nullptr) const;
  void Termine();

  int margeMs_, sansDureeMs_;
  void* fenetre_ = nullptr;  // HWND of the notifications
  std::string url_;
  bool ouvert_ = false;
  bool autoStart_ = true;
  int volume_ = 50;
  int etat_ = 0;
};

}  // namespace melo
