#pragma once
// The windows' side of the desktop program: the start window, the attach
// form, the console, the help window, the message boxes and the
// demonstration room, on the GUI thread. The widgets show what the engine's
// last view says and post the operator's clicks and keys to the engine; they
// decide nothing.
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/Dialogues.h"
#include "app/qt/BoucleQt.h"
#include "app/qt/Guichet.h"
#include "desktop/FenetresModeles.h"
#include "desktop/Journal.h"
#include "desktop/Options.h"
#include "desktop/VueBot.h"
#include "roomlink/qt/SystemeFenetresQt.h"

class QMainWindow;
class QMessageBox;
class QLineEdit;
namespace Ui {
class Principale;
class ConnexMan;
class Controle;
}  // namespace Ui

namespace melo {
class Melorama;
class SalleDemo;
}  // namespace melo

namespace melo::bureau {

class Moteur;

class Bureau : public Guichet {
 public:
  Bureau(Options options, Journal& journal);
  ~Bureau() override;

  // Ends the other copies, shows the start window and starts the engine.
  void Lance();

  // --- Called by the engine (run on this thread) ---
  void Applique(const VueBot& v);
  Reponse Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons);
  // A model's window shows (or comes to the front), follows its model, hides.
  void MontreModele(const CopieFenetre& c);
  void ActualiseModele(const CopieFenetre& c);
  void FermeModele(const std::string& nom);
  SystemeFenetresQt& Fenetres() { return fenetres_; }
  // Any thread: the player's events for the journal; the end of the program.
  void EvenementLecteur(const std::string& e);
  [[noreturn]] void Termine(int statut = 0);

  // --- For the script runner (this thread) ---
  const Options& Opts() const { return options_; }
  Journal& Journ() { return journal_; }
  const VueBot& Vue() const { return vue_; }
  bool VueRecue() const { return vueRecue_; }
  QWidget* Principale() { return principale_.get(); }
  QWidget* Attache() { return attache_.get(); }
  QMainWindow* Console() { return console_.get(); }
  Ui::Controle& UiConsole() { return *uiConsole_; }
  // The window of a model by its name ("TesteMP3", "pref", ...), built on first use.
  QWidget* FenetreModele(const std::string& nom);
  SalleDemo* Salle() { return salle_.get(); }
  // Runs an action of the engine's, on its thread, without waiting.
  void PosteMoteur(std::function<void(Moteur&)> action);
  // What the operator will answer to the next box with several buttons, and
  // to the next chooser; with a script every box is answered.
  void RepondraBoite(std::string mot);
  void ChoisiraRepertoire(std::optional<std::string> chemin);

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void CreeFenetres();
  void RelieConsole();
  void RelieAttache();
  void RelieModele(const std::string& nom, QWidget* w);
  void SuitSaisie(QLineEdit* e, std::function<void(Melorama&, const std::string&)> change);
  bool FiltreModele(QObject* objet, QEvent* e);
  bool FiltreSourisModele(QObject* objet, QEvent* e);
  void OperateurChoix();
  void Console(const std::function<void(Melorama&)>& action);
  void AppliqueConsole(const VueBot& v);
  void Centre(QWidget* w);
  QWidget* ParentBoite();

  Options options_;
  Journal& journal_;
  SystemeFenetresQt fenetres_;
  BoucleQt boucleSalle_;  // the demonstration room's own timers
  std::unique_ptr<QWidget> principale_;
  std::unique_ptr<Ui::Principale> uiPrincipale_;
  std::unique_ptr<QWidget> attache_;
  std::unique_ptr<Ui::ConnexMan> uiAttache_;
  std::unique_ptr<QMainWindow> console_;
  std::unique_ptr<Ui::Controle> uiConsole_;
  std::map<std::string, std::unique_ptr<QWidget>> modeles_;
  std::map<std::string, std::map<std::string, std::string>> vuesModeles_;  // what each last copy said
  std::unique_ptr<SalleDemo> salle_;
  QCursor* curseurMain_ = nullptr;

  QThread threadMoteur_;
  Moteur* moteur_ = nullptr;  // lives and dies on the engine's thread
  VueBot vue_;
  bool vueRecue_ = false;
  bool fin_ = false;  // the windows are being destroyed: no more events

  std::mutex verrou_;  // the script's answers
  std::deque<std::string> reponses_;
  std::deque<std::optional<std::string>> choix_;
};

}  // namespace melo::bureau
