#pragma once
// The media player as a program of its own (melorama-lecteur), spoken to
// through a CanalLecteur. Nothing here waits on the program: every call
// returns at once and what the player says is read by the bot's loop every
// 100 ms while a title is on. A player that dies, stops answering or does not
// start a title in time is ended and started again; the title on it takes
// the failure path (ErreurLecture).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/BoucleEvenements.h"
#include "playback/CanalLecteur.h"
#include "playback/LecteurMedia.h"
#include "playback/ProtocoleLecteur.h"

namespace melo {

class LecteurDistant : public LecteurMedia {
 public:
  // playState values besides kEnLecture, as the media player reports them.
  static constexpr int kArrete = 1, kTermine = 8, kTransition = 9, kPret = 10;
  static constexpr int kReleveMs = 100;
  // A title on and not a line from the player for this long: it is frozen.
  static constexpr int kSilenceMaxMs = 1500;
  // A title asked for and not heard after this long: it will not start.
  static constexpr int kOuvertureMaxMs = 1500;
  // A title heard whose position has not moved for this long: it is stuck
  // (the position counts seconds).
  static constexpr int kImmobileMaxMs = 2500;
  // A program started for the title itself (it was gone between titles) has
  // this much more to come up first: a new process under Wine takes about a
  // second, more on a busy machine.
  static constexpr int kLancementMs = 3000;

  LecteurDistant(std::unique_ptr<CanalLecteur> canal, BoucleEvenements& boucle);
  ~LecteurDistant() override;
  LecteurDistant(const LecteurDistant&) = delete;
  LecteurDistant& operator=(const LecteurDistant&) = delete;

  // Where the player's troubles are told (standard error by default).
  std::function<void(const std::string&)> Signale;

  void FixeURL(const std::string& chemin) override;
  std::string URL() const override { return url_; }
  void FixeAutoStart(bool v) override { autoStart_ = v; }
  bool AutoStart() const override { return autoStart_; }
  void FixeVolume(int v) override;
  int Volume() const override { return volume_; }
  void Play() override;  // throws for a file that cannot be a title or a player that cannot start
  void Stop() override;
  std::string PositionCourante() const override { return etat_ == kEnLecture ? position_ : ""; }
  int EtatLecture() const override { return etat_; }

  // Reads what the player said and checks that it lives; the loop calls it.
  void Releve();
  // How many times the player program was ended and started again.
  int Redemarrages() const { return redemarrages_; }

 private:
  bool Actif() const { return etat_ == kTransition || etat_ == kEnLecture; }
  void Demarre();
  void AssureProgramme();
  void Envoie(const std::string& ligne);
  void Traite(const protocole::Message& m);
  void Perd(const std::string& raison);
  void Echoue(const std::string& raison);
  void ProgrammeReleve();

  std::unique_ptr<CanalLecteur> canal_;
  BoucleEvenements& boucle_;
  std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);  // for the loop's events that outlive us
  std::string url_;
  bool autoStart_ = true;
  int volume_ = 50;
  int etat_ = 0;
  std::string position_;
  long numero_ = 0;          // the title asked for last
  int64_t demande_ = 0;      // when it was asked for
  int64_t dernierSigne_ = 0; // when the player last wrote
  int64_t derniereAvance_ = 0;  // when the position last changed
  bool releveProgramme_ = false;
  bool programmeDemarre_ = false;
  int redemarrages_ = 0;
  int lancements_ = 0;
};

}  // namespace melo
