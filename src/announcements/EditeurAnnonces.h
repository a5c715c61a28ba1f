#pragma once
// The announcements editor, window "Annonces": the list is edited in the
// window only; annonces.txt and the rotation change when the window closes.
#include <string>
#include <string_view>
#include <vector>

#include "app/Fenetre.h"
#include "app/Saisie.h"

namespace melo {

class Melorama;

class EditeurAnnonces : public Fenetre {
 public:
  explicit EditeurAnnonces(Melorama& m) : m_(m) {}
  const char* Nom() const override { return "Annonces"; }
  std::string Caption() const override { return "Annonces"; }
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;

  std::vector<std::string> Listedesannonces;  // rotation order
  int Selection = 0;                          // line selected, from 1; 0 for none
  TexteSaisi Nouvannonce;
  bool modifie = false;
  bool edition = false;
  std::string ancienTexte;  // the line taken out while editing

  // The console's "Edition": opens the window, or brings it to the front.
  void Ouverture();
  void Listedesannonces_Click(int ligne);
  void Nouvannonce_Change(std::string_view utf8);
  void ajout_annonce_Click();  // "Ajouter", or "Valider" while editing
  void Command1_Click();       // "Supprimer la ligne sélectionnée"
  void Command2_Click();       // "Modifier la ligne sélectionnée"
  void Annuler_Click();        // "ANNULER"
  void Fermeture();            // the window's close button

 private:
  void FinEdition();
  void Enregistre();
  void Actualise();
  Melorama& m_;
};

}  // namespace melo
