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
#include "roomlink/SalleSimulee.h"
#include "sim/Directives.h"
#include "sim/JournalFenetres.h"
#include "sim/LecteurSimule.h"
#include "sim/LecteurTrace.h"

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

class Simulateur {
 public:
  // `dossier`: the program's folder. `sortie` receives each transcript line
  // as it is printed (UTF-8, with its time stamp). `salle`: a real room
  // window instead of the simulated one.
  Simulateur(std::filesystem::path dossier, uint64_t graine = 0,
             std::function<void(const std::string&)> sortie = {}, TempsReel* reel = nullptr,
             FabriqueSalle salle = {});
  ~Simulateur();

  // Runs one directive (UTF-8). Throws ErreurScript for an unknown directive
  // or a bad argument. Does nothing once the program has ended.
  void Execute(const std::string& directive);
  // Runs a whole script; returns the exit status (0, or 2 after a script
  // error, reported with its line number on `erreurs`).
  int ExecuteScript(std::istream& script, std::ostream& erreurs);

  bool Termine() const { return termine_; }
  bool Demarre() const { return bot_ != nullptr && demarre_; }
  const std::vector<std::string>& Transcript() const { return transcript_; }
  // Drops the lines kept so far: long runs that check the state, not the text.
  void OublieTranscript() { std::vector<std::string>().swap(transcript_); }
  Melorama& Bot() { return *bot_; }
  SalleSimulee& Salle() { return *salle_; }
  LecteurSimule& Lecteur() { return *lecteur_; }
  BoucleVirtuelle& Boucle() { return boucle_; }

  // Escapes a Windows-1252 text for the transcript (UTF-8, \\ \r \n).
  static std::string Echappe(const std::string& ansi);

 private:
  class Dialogues;
  class Horloge;

  void Imprime(const std::string& evenement);  // evenement in UTF-8
  std::string Relatif(const std::string& chemin) const;
  void Protege(const std::function<void()>& action);  // catches the program's end
  void Commence();
  void AjouteAuChat(const std::string& ligne);
  bool LigneTenueSuivante();  // one held line into the chat; false when none
  void EvenementSalle(const std::string& verbe, const std::vector<std::string>& mots, const std::string& reste);
  void Console(const std::string& action, const std::string& reste);
  // The directives of the windows the console opens (SimulateurFenetres.cpp).
  static bool EstDirectiveFenetre(const std::string& verbe);
  void DirectiveFenetre(const std::string& verbe, const std::string& action, const std::string& reste);
  void ImprimeFenetre(Fenetre& f, const char* quoi);  // WINDOW and SHOW lines
  std::string ChoixRepertoire();                     // the chooser, through its controls
  void Etat();
  void File();

  std::filesystem::path dossier_;
  uint64_t graine_;
  std::function<void(const std::string&)> sortie_;
  std::vector<std::string> transcript_;
  BoucleVirtuelle boucle_;
  TempsReel* reel_ = nullptr;
  BoucleEvenements* temps_ = &boucle_;  // the loop the program runs on
  std::unique_ptr<LecteurTrace> trace_;  // the real player, in a real-time run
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
  std::unique_ptr<JournalFenetres> journal_;  // WINDOW and SHOW lines
  bool demarre_ = false;
  bool termine_ = false;
};

}  // namespace melo::sim
