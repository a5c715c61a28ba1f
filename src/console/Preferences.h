#pragma once
// The preferences form pref: where the list link goes and the welcome phrase.
// An option acts in memory at once; "VALIDER LES OPTIONS" writes melorama.ini,
// "ANNULER" reads it back.
#include <string>
#include <string_view>

#include "app/Fenetre.h"
#include "app/Saisie.h"

namespace melo {

class Melorama;

class Preferences : public Fenetre {
 public:
  explicit Preferences(Melorama& m) : m_(m) {}
  const char* Nom() const override { return "pref"; }
  std::string Caption() const override { return texte_caption(); }
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;
  const char* Ancre() const override { return "Controle"; }

  bool Option1 = true;   // "Sur le général"
  bool Option2 = false;  // "En message perso"
  bool Option3 = false;  // the phrase typed in Text1
  bool Option4 = true;   // "Par défaut"
  TexteSaisi Text1;
  bool FermetureAutorisee = false;

  // The console's "Préférences": opens the form, or brings it to the front.
  void Ouverture();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void Option4_Click();
  void Text1_Change(std::string_view utf8);
  void Command1_Click();  // "VALIDER LES OPTIONS"
  void Command2_Click();  // "ANNULER"
  // The window's close button; false when the close is refused.
  bool Fermeture();

 private:
  static std::string texte_caption();
  void Ferme();
  void Actualise();
  Melorama& m_;
};

}  // namespace melo
