#pragma once
// What the engine needs from windows it does not draw: modal message boxes,
// the data-directory chooser, the attach form, and ending the program.
#include <string>

namespace melo {

enum class Icone { Aucune, Erreur, Question, Information };
enum class Boutons { Ok, OkAnnuler, OuiNon };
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
  virtual std::string ChoisitRepertoireData() = 0;
  // The attach form ConnexMan, modal: returns once the form hid itself after
  // a release (the engine's attach decides success). Closing it ends the
  // program through TermineProgramme.
  virtual void MontreAttache() = 0;
  // Ends the process at once; never returns normally.
  [[noreturn]] virtual void TermineProgramme() = 0;
};

}  // namespace melo
