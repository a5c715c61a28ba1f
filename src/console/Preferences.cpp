/*
 * Handles the preferences form. Options come in exclusive pairs. Option1 and Option2 change
 * reglages.LienEnSalle at once, Option4 puts back the default phrase, and Option3 only marks that
 * the typed phrase is wanted. Ouverture reads the "Parametres" section of the ini file and sets
 * the starting state through the same click handlers. Command1 checks the form and writes it,
 * Command2 reloads the preferences from the file, and the close button works only after one of
 * these two has run.
 */
#include "console/Preferences.h"

#include "app/Melorama.h"
#include "app/Profil.h"
#include "support/Texte.h"

namespace melo {

namespace {
const char* const kParametres = "Parametres";
}

std::string Preferences::texte_caption() { return texte::A("Préférences"); }

ValeursControles Preferences::Controles() const {
  return {{"Option1", Bool01(Option1)}, {"Option2", Bool01(Option2)}, {"Option3", Bool01(Option3)},
          {"Option4", Bool01(Option4)}, {"Text1", Text1.ansi}};
}

void Preferences::Actualise() { m_.pf.dialogues.ActualiseFenetre(*this); }

void Preferences::Ouverture() {
  if (Visible) {
    m_.pf.dialogues.MontreFenetre(*this);
    return;
  }
  const auto ini = m_.FichierIni();
  Text1.Vide();
  // "Perso" selects the private message; any other value, or a missing key, selects the general
  // room.
  if (LitIni(kParametres, "LienRoom", ini) == "Perso")
    Option2_Click();
  else
    Option1_Click();
  const std::string phrase = LitIni(kParametres, "PhraseAccueil", ini);
  if (!phrase.empty()) {
    // A stored phrase is also put in force as soon as the form opens.
    m_.reglages.PhraseBienvenue = phrase;
    Text1.ansi = phrase;
    Option3_Click();
  } else {
    Option4_Click();
  }
  // The close button is refused until Command1 or Command2 is clicked.
  FermetureAutorisee = false;
  Visible = true;
  m_.pf.dialogues.MontreFenetre(*this);
}

void Preferences::Option1_Click() {
  Option1 = true;
  Option2 = false;
  m_.reglages.LienEnSalle = true;
  Actualise();
}

void Preferences::Option2_Click() {
  Option2 = true;
  Option1 = false;
  m_.reglages.LienEnSalle = false;
  Actualise();
}

// The free phrase acts only once validated.
void Preferences::Option3_Click() {
  Option3 = true;
  Option4 = false;
  Actualise();
}

void Preferences::Option4_Click() {
  Option4 = true;
  Option3 = false;
  m_.reglages.PhraseBienvenue = Reglages::PhraseAccueilDefaut();
  Actualise();
}

void Preferences::Text1_Change(std::string_view utf8) { Text1.Fixe(utf8); }

void Preferences::Command1_Click() {
  FermetureAutorisee = true;
  // FermetureAutorisee is already set, so after this error message the close button does close the
  // form.
  if (Option3 && Text1.ansi.empty()) {
    m_.Message(texte::A("Erreur !! Entrez la phrase d'accueil désirée !"));
    return;
  }
  const auto ini = m_.FichierIni();
  // "Perso" is written for the private message, "" for the general room.
  bool ecrit = EcritIni(kParametres, "LienRoom", Option2 ? "Perso" : "", ini);
  m_.reglages.LienEnSalle = !Option2;
  if (Option3) {
    const std::string phrase = Enregistrable(Text1.ansi, Text1.remplace, m_.pf.dialogues);  // as typed
    // The write is called before "&& ecrit", so it still runs when the first write failed; ecrit
    // ends false if any write failed.
    ecrit = EcritIni(kParametres, "PhraseAccueil", phrase, ini) && ecrit;
    m_.reglages.PhraseBienvenue = phrase;
  } else {
    ecrit = EcritIni(kParametres, "PhraseAccueil", "", ini) && ecrit;
    m_.reglages.PhraseBienvenue = Reglages::PhraseAccueilDefaut();
  }
  if (!ecrit) {
    // What is in memory holds for this run; the form stays open to retry.
    SignaleEchecEcriture(ini, m_.pf.dialogues);
    return;
  }
  Ferme();
}

void Preferences::Command2_Click() {
  FermetureAutorisee = true;
  // Reloading the file undoes any options that were applied in memory since opening.
  m_.reglages.LitPrefs(m_.FichierIni());
  Ferme();
}

bool Preferences::Fermeture() {
  if (!FermetureAutorisee) return false;
  Ferme();
  return true;
}

void Preferences::Ferme() {
  if (!Visible) return;
  Visible = false;
  m_.pf.dialogues.FermeFenetre(*this);
  // After closing, the console is put back on top when ConsoleDessus asks for it.
  if (m_.reglages.ConsoleDessus) m_.salle.MetDessus(m_.console.Hwnd_);
}

void Preferences::Evenement(const Geste& g) {
  const std::string& c = g.controle;
  if (g.type == TypeGeste::Fermeture) Fermeture();
  else if (g.type == TypeGeste::Saisie && c == "Text1") Text1_Change(g.texte);
  else if (g.type != TypeGeste::Clic) return;
  else if (c == "Option1") Option1_Click();
  else if (c == "Option2") Option2_Click();
  else if (c == "Option3") Option3_Click();
  else if (c == "Option4") Option4_Click();
  else if (c == "Command1") Command1_Click();
  else if (c == "Command2") Command2_Click();
}

}  // namespace melo
