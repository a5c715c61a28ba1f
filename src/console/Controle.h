#pragma once
// The operator console Contrôle as a model: the values its controls show and
// the actions its buttons, boxes and menus run. The desktop window draws it;
// the scenario runner drives it.
#include <string>

#include "app/Fenetre.h"
#include "roomlink/SystemeFenetres.h"

namespace melo {

class Melorama;

class Controle : public Fenetre {
 public:
  explicit Controle(Melorama& m) : m_(m) {}
  const char* Nom() const override { return "Controle"; }
  std::string Caption() const override { return " Melorama"; }
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;

  Hwnd Hwnd_ = 0;  // the console's window, for keep-above (0 when headless)

  // Row titles of the selection panel, set at creation.
  std::string Label3, Label4, Label5;
  // The titles waiting after the one shown, read from the queue at every
  // moment (a count kept from the title's start went stale); empty while no
  // title is shown.
  std::string Label8() const;
  // The delay boxes and the manual entry box, as typed (Windows-1252). The
  // anti-silence box is the delay in force: it changes through Text3_Change.
  std::string Text2 = "120";
  const std::string& Text3() const { return text3_; }
  std::string Text1;
  // "Toujours dessus" marks.
  bool MarqueOui = false, MarqueNon = false;

  void Creation();   // applies the settings, once at start-up
  void Activation(); // the console becomes the active window
  void ToujoursDessusOui();
  void ToujoursDessusNon();
  // Before another window of the program opens over the console.
  void AvantAutreFenetre();
  // The window's close button: refused, "Quitter" is the only way out.
  bool AccepteFermeture() const { return false; }

  // Hidden boxes take no click and no key: Text2 and Text3 act only while
  // shown (with their switch ticked).

  void Check1_Change(bool coche);
  void Text2_Click();
  void Text2_Entree();
  void Check2_Change(bool coche);
  void Text3_Change(const std::string& texte);
  void Text3_Click();
  void Text3_Entree();
  void ScrollVolume_Change(int position);

  // Buttons.
  void Stop();
  void Skip();
  void Pause();
  void Reprise();
  void Auto();
  // Manual entry: types `texte` in Text1 and presses Enter.
  void Text1_Entree(const std::string& texte);
  void entreemanu();
  void LabelParler_Click();

  void Quitter();
  void ChangerRepertoireData();

  // Windows the console opens: menu "Actions" > "Vérifier fichiers MP3",
  // button "Edition", menus "Droits" and "Préférences", labels "Liste des" /
  // "fichiers", menu "Aide". Each brings its window to the front when already open.
  void verifierMP3_Click();
  void Command3_Click();
  void Droits_Click();
  void Preferences_Click();
  void Label29_Click();
  void Label19_Click() { Label29_Click(); }
  void Aide_Click();
  void ServeurListes_Click();  // menu "Actions" > "Serveur de listes..."

 private:
  void Clic(const std::string& controle);
  void Menu(const std::string& controle);
  void FixeDessus(bool dessus);
  void AppliqueAnnonces();
  void AppliqueAntiSilence();
  std::string Statut() const;  // the player's state line
  void Erreur(const std::string& texte);
  Melorama& m_;
  std::string text3_ = "120";
  bool cocheRefusee_ = false;  // the announcements' box, while its refusal shows
};

}  // namespace melo
