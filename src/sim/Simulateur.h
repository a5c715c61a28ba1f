#pragma once
// The scenario runner: the whole program against the simulated room and
// player on a virtual clock, driven by script directives, printing what
// happens. docs/SCENARIOS.md gives the script format.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BoucleVirtuelle.h"
#include "app/Melorama.h"
#include "console/DirPathShell.h"
#include "roomlink/SalleSimulee.h"
#include "playback/LecteurSimule.h"
#include "scenario/Directives.h"
#include "scenario/Journal.h"
#include "scenario/JournalFenetres.h"
#include "scenario/LecteurTrace.h"
#include "host/Interprete.h"
#include "sim/OperateurSim.h"

namespace melo::sim {

// A run in real time (melorama-sim --player real): a loop on the machine's
// clock and the real media player replace the virtual clock and the
// simulated player.
struct TempsReel {
  BoucleEvenements& boucle;
  LecteurMedia& lecteur;
  std::function<void(int64_t ms)> avance;  // lets ms of real time pass, running the loop
};

// A real room window in front of the simulated room (`--salle win32`): the
// program reaches it through the system's window calls, and the operator's
// drag ends with the real pointer over it.
class SalleReelle {
 public:
  virtual ~SalleReelle() = default;
  virtual SystemeFenetres& Fenetres() = 0;
  virtual void PointeSurSalle() = 0;
};
using FabriqueSalle = std::function<std::unique_ptr<SalleReelle>(SalleSimulee& modele)>;

class Simulateur : private hote::Attentes {
 public:
  // `dossier`: the program's folder. `sortie` receives each transcript line
  // as it is printed (UTF-8, with its time stamp). `salle`: a real room
  // window instead of the simulated one.
  Simulateur(std::filesystem::path dossier, uint64_t graine = 0,
             std::function<void(const std::string&)> sortie = {}, TempsReel* reel = nullptr,
             FabriqueSalle salle = {});
  ~Simulateur();

  // Runs one directive line (UTF-8). Throws ErreurScript for an unknown
  // directive, a bad argument or one out of place. Does nothing once the
  // program has ended.
  void Execute(const std::string& directive);
  // Runs a whole script; returns the exit status (0, or 2 after a script
  // error, reported with its line number on `erreurs`).
  int ExecuteScript(std::istream& script, std::ostream& erreurs);

  bool Termine() const { return termine_; }
  bool Demarre() const { return bot_ != nullptr && script_.Demarre(); }
  // The lines printed so far, when no output was given.
  const std::vector<std::string>& Transcript() const { return transcript_; }
  // Drops the lines kept so far: long runs that check the state, not the text.
  void OublieTranscript() { std::vector<std::string>().swap(transcript_); }
  Melorama& Bot() { return *bot_; }
  SalleSimulee& Salle() { return *salle_; }
  LecteurSimule& Lecteur() { return *lecteur_; }
  BoucleVirtuelle& Boucle() { return boucle_; }

  // Forwarding: removed once the desktop program uses scenario/ directly.
  static std::string Echappe(const std::string& ansi) { return scenario::Echappe(ansi); }

 private:
  class Dialogues;
  class Horloge;

  void Imprime(const std::string& evenement);  // evenement in UTF-8
  void Protege(const std::function<void()>& action);  // catches the program's end
  void AjouteAuChat(const std::string& ligne);
  bool LigneTenueSuivante();  // one held line into the chat; false when none
  void ImprimeFenetre(Fenetre& f, const char* quoi);  // WINDOW and SHOW lines
  Fenetre* FenetreNommee(const std::string& nom);
  // The operator's drag onto the room: it succeeds at once.
  void Glisse(bool surTitre);
  std::string ChoixRepertoire();
  // Nothing runs between two gestures: the windows are the models.
  bool FenetreOuverte(const std::string& fenetre) override;
  void MoteurAJour(const std::string&) override {}
  void Tic() override;

  void Joue(const scenario::Pseudo& d);
  void Joue(const scenario::Demarre& d);
  void Joue(const scenario::Reponse& d) { reponses_.push_back(d.mot); }
  void Joue(const scenario::Choix& d) { choix_.push_back(d.chemin); }
  void Joue(const scenario::Attente& d);
  void Joue(const scenario::LongueurTitre& d) { lecteur_->ImposeDuree(d.ms); }
  void Joue(const scenario::FinTitre& d);
  void Joue(const scenario::PanneLecteur& d);
  void Joue(const scenario::Etat& d);
  void Joue(const scenario::File& d);
  void Joue(const scenario::Console& d);
  void Joue(const scenario::DansFenetre& d);
  void Joue(const scenario::ParNom& p);
  void Joue(const scenario::Salle& d);
  // The desktop program's own: the reader refuses them here.
  void Joue(const scenario::RateAttache&) {}
  void Joue(const scenario::MesureFenetres&) {}
  void Joue(const scenario::Capture&) {}
  void Joue(const scenario::CaptureFenetre&) {}

  std::filesystem::path dossier_;
  uint64_t graine_;
  std::function<void(const std::string&)> sortie_;
  std::vector<std::string> transcript_;
  BoucleVirtuelle boucle_;
  TempsReel* reel_ = nullptr;
  BoucleEvenements* temps_ = &boucle_;  // the loop the program runs on
  std::unique_ptr<scenario::LecteurTrace> trace_;  // the real player, in a real-time run
  std::string pseudo_ = "Robot";
  std::unique_ptr<SalleSimulee> salle_;
  std::unique_ptr<SalleReelle> salleReelle_;
  std::unique_ptr<LecteurSimule> lecteur_;
  std::unique_ptr<Dialogues> dialogues_;
  std::unique_ptr<Horloge> horloge_;
  std::unique_ptr<ClientFtp> ftp_;
  std::unique_ptr<Melorama> bot_;
  std::deque<std::string> lignesDemarrage_;  // room lines given before start
  std::deque<std::string> reponses_;   // answer WORD
  std::deque<std::optional<std::string>> choix_;  // choose PATH / none
  std::unique_ptr<scenario::JournalFenetres> journal_;  // WINDOW and SHOW lines
  std::unique_ptr<OperateurSim> operateur_;
  std::unique_ptr<hote::Interprete> interprete_;
  DirPathShell* selecteur_ = nullptr;  // the chooser, while it is up
  Minuterie* timerChoix_ = nullptr;
  scenario::LecteurScript script_;
  bool termine_ = false;
};

}  // namespace melo::sim
