#pragma once
// `--script FILE` in a desktop program: the scenario directives played in
// real time against the real windows. Room directives act in the
// demonstration room as other users, console and window directives click and
// type in the real controls, `answer` and `choose` answer the real boxes and
// chooser, `wait` waits real seconds. It runs on a thread of its own and
// waits on the program with time limits, so that a program that stopped
// answering is reported, not waited for forever.
#include <atomic>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/Hote.h"
#include "host/Interprete.h"
#include "scenario/Directives.h"

namespace melo::hote {

class Affichage;
class Operateur;
class SalleScript;

class ScriptHote : private Attentes, private CrochetsScript {
 public:
  ScriptHote() = default;
  ~ScriptHote();

  // Reads the script and checks every line before any window exists; false
  // after writing "melorama: FILE: line N: what" on `erreurs`.
  bool Charge(const std::filesystem::path& fichier, const std::filesystem::path& captures, std::ostream& erreurs);
  // Plays it on its own thread.
  void Lance(Hote& hote, Affichage& affichage, Operateur& operateur, SalleScript& salle);

 private:
  void Joue();
  void Execute(const scenario::Directive& d);
  void Joue(const scenario::Salle& s);
  void Demarre(bool surTitre);
  void Etat(bool seulementFile);
  void Mesure(int64_t ms);
  void Image(const std::string& fenetre);
  void OperateurChoix();
  // Waits until the engine has handled what was posted to it so far, and
  // the windows have what it showed then.
  void Synchronise(const std::string& pour);
  // Runs `action` on the engine's thread and waits for it.
  void SurMoteur(const std::function<void(Melorama&)>& action);
  // Waits (polling the windows) until `condition` holds.
  template <class F>
  void AttendQue(F condition, int ms, const std::string& quoi);
  void AttendFenetre(const std::string& fenetre);
  void Journalise(const std::string& ligne);
  // Between two gestures: the real windows and the engine's thread, with
  // time limits.
  bool FenetreOuverte(const std::string& fenetre) override;
  void MoteurAJour(const std::string& pour) override;
  void Tic() override;
  // On the engine's thread.
  melo::Reponse ReponseBoite(Boutons boutons) override;
  void ChoixOuvert() override;
  void ConnexionTerminee() override;
  template <class T>
  void Ajoute(std::deque<T>& d, T t);
  template <class T>
  std::optional<T> Premier(std::deque<T>& d);

  Hote* hote_ = nullptr;
  Affichage* affichage_ = nullptr;
  Operateur* op_ = nullptr;
  SalleScript* salle_ = nullptr;
  std::unique_ptr<Interprete> interprete_;
  std::filesystem::path captures_;
  std::vector<std::pair<int, scenario::Directive>> lignes_;
  std::thread fil_, filChoix_;
  std::mutex verrou_;  // the answers, taken on the engine's thread
  std::deque<std::string> reponses_;                 // answer WORD
  std::deque<std::optional<std::string>> choix_;     // choose PATH / none
  std::atomic<int> connexions_ = 0;  // start procedures that have returned
};

}  // namespace melo::hote
