#pragma once
// The engine's side of the desktop program: the bot and its platform, built
// and run on the engine's own thread. Everything here runs on that thread;
// the windows reach it only by posting to Contexte().
#include <QEventLoop>
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Melorama.h"
#include "app/qt/BoucleQt.h"
#include "app/qt/HorlogeSysteme.h"
#include "console/DirPathShell.h"
#include "desktop/VueBot.h"
#include "sim/LecteurSimule.h"
#include "sim/LecteurTrace.h"

namespace melo::bureau {

class Bureau;

// The player of scripted runs: each title plays silently in real time for
// its length as read from the file (or the length a script sets), then ends.
class LecteurSilencieux : public sim::LecteurSimule {
 public:
  using sim::LecteurSimule::LecteurSimule;
  bool LongueurImposee = false;  // a script's title-length
  void Play() override;
};

class Moteur {
 public:
  // `lecteurReel`: titles are heard through the real media player; otherwise
  // the silent one plays them (scripts set its lengths and failures).
  Moteur(Bureau& bureau, std::filesystem::path dossier, Hwnd console, Hwnd attache, uint64_t graine,
         bool lecteurReel);
  ~Moteur();

  Guichet* Contexte() { return boucle_.Contexte(); }
  Melorama& Bot() { return *bot_; }
  LecteurSilencieux& Lecteur() { return lecteur_; }

  // Start-up, then the first connection.
  void Demarre();
  // An action of the operator's, then the windows are brought up to date.
  void Execute(const std::function<void(Melorama&)>& action);
  // The start window's button.
  void Connexionroom_Click();
  // The attach form's events.
  void AttacheActivation();
  void AttacheEnfonce();
  void AttacheRelache();

  // An event of the data-directory chooser, when it is up.
  void Choix(const std::function<void(DirPathShell&)>& action);

  // Sends the windows the state as it is, when it changed.
  void Montre();

 private:
  class DialoguesMoteur;

  Bureau& bureau_;
  std::filesystem::path dossier_;
  BoucleQt boucle_;
  LecteurSilencieux lecteur_;
  std::unique_ptr<LecteurMedia> reel_;
  std::unique_ptr<sim::LecteurTrace> trace_;  // the real player's PLAY/END/STOPPED journal lines
  HorlogeSysteme horloge_;
  std::unique_ptr<ClientFtp> ftp_;
  std::unique_ptr<DialoguesMoteur> dialogues_;
  std::unique_ptr<Melorama> bot_;
  QEventLoop* boucleAttache_ = nullptr;  // while the attach form is up
  DirPathShell* choix_ = nullptr;        // while the chooser is up
  QEventLoop* boucleChoix_ = nullptr;
  int connexionsTerminees_ = 0;
  bool vueEnvoyee_ = false;
  VueBot derniere_;
};

}  // namespace melo::bureau
