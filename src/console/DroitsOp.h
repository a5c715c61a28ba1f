#pragma once
// The rights editor DroitsOp and its help Aidedroits: the owners are edited in
// the window; rights.txt and the rights in force change when it closes.
#include <string>
#include <string_view>
#include <vector>

#include "app/Fenetre.h"
#include "app/Saisie.h"

namespace melo {

class Melorama;

class Dialogues;

class Aidedroits : public Fenetre {
 public:
  explicit Aidedroits(Dialogues& d) : d_(d) {}
  const char* Nom() const override { return "Aidedroits"; }
  std::string Caption() const override;
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;
  void Fermeture();  // the window's close button

 private:
  Dialogues& d_;
};

class DroitsOp : public Fenetre {
 public:
  explicit DroitsOp(Melorama& m);
  const char* Nom() const override { return "DroitsOp"; }
  std::string Caption() const override { return "Droits"; }
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;

  std::vector<std::string> Listowners;
  int Selection = 0;  // from 1; 0 for none
  TexteSaisi nom_owner_ajout;
  bool modifie = false;
  Aidedroits aide;

  // The console's "Droits": opens the editor, or brings it to the front.
  void Ouverture();
  void Listowners_Click(int ligne);
  void nom_owner_ajout_Click();
  void nom_owner_ajout_Change(std::string_view utf8);
  void ajouter_owner_Click();
  void supprimer_owner_Click();
  void Command3_Click();  // "Aide"
  void Fermeture();       // the window's close button

 private:
  void Actualise();
  Melorama& m_;
};

}  // namespace melo
