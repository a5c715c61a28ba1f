#pragma once
// What the engine needs from windows it does not draw: modal message boxes,
// the data-directory chooser, the attach form, the program's other windows
// (drawn from their models), and ending the program.
#include <string>

#include "app/Fenetre.h"

namespace melo {

enum class Icone { Aucune, Erreur, Question, Information };
// OkAnnulerDefautAnnuler: OK and Cancel, Cancel being the default button.
enum class Boutons { Ok, OkAnnuler, OuiNon, OkAnnulerDefautAnnuler };
enum class Reponse { Ok, Annuler, Oui, Non };

// Thrown by TermineProgramme in hosts that must unwind instead of exiting
// (the scenario runner, the tests).
struct FinDuProgramme {};

class Dialogues {
 public:
  virtual ~Dialogues() = default;
  // A modal box; texts in Windows-1252. Returns the button pressed.
  virtual Reponse Message(const std::string& texte, const std::string& titre = "", Icone icone = Icone::Aucune,
                          Boutons boutons = Boutons::Ok) = 0;
  // The chooser DirPathShell, modal: the confirmed folder with a trailing
  // separator (native path), or "" when it was closed without a choice.
  // Blocks like Message. The host drives a DirPathShell model
  // (console/DirPathShell.h) meanwhile and returns its CheminData.
  virtual std::string ChoisitRepertoireData() = 0;
  // The attach form ConnexMan, modal: returns once the form hid itself after
  // a release (the engine's attach decides success). Closing it ends the
  // program through TermineProgramme.
  virtual void MontreAttache() = 0;
  // The program's non-modal windows. The engine calls these on its own thread
  // and they must not block: the host copies `f.Controles()` before returning
  // and draws on its own. MontreFenetre shows the window, or brings it to the
  // front when already shown; ActualiseFenetre follows every change of the
  // model; FermeFenetre hides it. Headless hosts may ignore them.
  virtual void MontreFenetre(Fenetre& f) { (void)f; }
  virtual void ActualiseFenetre(Fenetre& f) { (void)f; }
  virtual void FermeFenetre(Fenetre& f) { (void)f; }
  // Ends the process at once; never returns normally.
  [[noreturn]] virtual void TermineProgramme() = 0;
};

}  // namespace melo
