#pragma once
// The data-directory chooser DirPathShell, modal: the operator picks a drive
// and browses its folders; a folder named "data" (any case, a whole name on
// the path) or one below it can be confirmed. The host shows it from
// Dialogues::ChoisitRepertoireData and drives this model meanwhile.
#include <string>
#include <vector>

#include "app/Fenetre.h"

namespace melo {

class Dialogues;

// The machine's drives as the chooser lists them.
class Disques {
 public:
  virtual ~Disques() = default;
  // The roots of the mounted file systems (native paths), in the order shown.
  virtual std::vector<std::string> Lecteurs() = 0;
  // Whether the folder can be listed now.
  virtual bool Lisible(const std::string& dossier) = 0;
};

class DirPathShell : public Fenetre {
 public:
  DirPathShell(Dialogues& d, Disques& disques) : d_(d), disques_(disques) {}
  const char* Nom() const override { return "DirPathShell"; }
  std::string Caption() const override;
  ValeursControles Controles() const override;
  ValeursControles Entrees() const override;
  void Evenement(const Geste& g) override;
  bool Modale() const override { return true; }

  std::vector<std::string> Lecteurs;  // Drive1's entries (native)
  std::string Drive1;                 // the drive chosen
  std::string Dir1;                   // the folder list's Path
  std::string Text1;                  // the candidate path, as shown (Windows-1252)
  bool trouveEnabled = false;
  // The confirmed folder with a trailing separator; "" until confirmed.
  std::string CheminData;

  // The window loads: the drives, and the folder list on `depart` (the
  // program's folder) when it can be read, else on the first drive.
  void Chargement(const std::string& depart);
  void Timer1_Timer();  // every 100 ms while shown
  // The operator picks a drive; one that cannot be read gives the error box
  // and the last good drive back. False then.
  bool Drive1_Change(const std::string& lecteur);
  // The operator moves to a folder in the folder list; an unreadable or
  // vanished folder leaves it where it was. False then.
  bool Dir1_Change(const std::string& dossier);
  void trouve_Click();  // "Répertoire trouvé. Je confirme !"
  void Fermeture();     // the window's close button: no choice

  // The drive holding `chemin`: the longest drive that is a whole prefix of it.
  std::string LecteurDe(const std::string& chemin) const;

 private:
  void Candidat();  // the tick's work: candidate path, button, last good drive
  void Ferme();
  void Actualise();
  Dialogues& d_;
  Disques& disques_;
  std::string candidat_;   // native
  std::string dernierBon_;
};

// The candidate path of a folder: a root unchanged, any other folder with a
// separator appended.
std::string CheminCandidat(const std::string& dossier);
// Whether a candidate path holds a folder named "data", in any case, as a
// whole name.
bool ContientDossierData(const std::string& candidat);

}  // namespace melo
