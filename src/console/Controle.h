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
  // Status area (Windows-1252 texts).
  std::string Label14, Titre, interprete, Album, Duree, Label11, Label13, Label9, Label24;
  // The titles waiting after the one shown, read from the queue at every
  // moment (a count kept from the title's start went stale); empty while no
  // title is shown.
  std::string Label8() const;
  std::string Label26;  // "Version 1.64"
  static constexpr int kVolumeMin = 0, kVolumeMax = 100;  // the scroll bar's range
  int ScrollVolume = 50;
  std::string ValeurVolume = "50 %";
  // Switches and delay boxes.
  bool Check1 = false;
  std::string Text2 = "120";
  bool PeriodeVisible = false;  // Text2 and its two labels
  bool Check2 = false;
  std::string Text3 = "120";
  bool SilenceVisible = false;  // Text3 and its two labels
  // "Toujours dessus" marks.
  bool MarqueOui = false, MarqueNon = false;
  std::string Text1;  // manual entry box

  // Publication panel: Frame1's top and the console height, in twips
  // ("Frame1.Top", "Controle.Height").
  int Frame1Top = 8000;
  int Hauteur = 8430;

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
  void MontreAnnonces(bool actives);
  void Erreur(const std::string& texte);
  Melorama& m_;
};

}  // namespace melo
