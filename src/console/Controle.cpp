#include "console/Controle.h"

#include <algorithm>

#include "app/Melorama.h"
#include "app/Profil.h"
#include "support/Texte.h"

namespace melo {

namespace {

const char* const kParametres = "Parametres";

// A period or delay in whole seconds, capped to what a 16-bit setting holds.
// Only a number above 0 is a delay: 0, a negative number or no number at all
// is none, so a box left at "-5" and saved at exit cannot become a period.
int16_t Delai(const std::string& t) { return std::max<int16_t>(texte::Entier16(t), 0); }

// --- The window ---

// The publication panel's top and the console's height, in twips.
int HautPanneau(const ProgressionPublication& p) { return p.panneau ? 120 : 8000; }
int HauteurConsole(const ProgressionPublication& p) {
  using E = ProgressionPublication::Etape;
  switch (p.etape) {
    case E::EnCours: return 6000;
    case E::FinieDemandee: return 8448;
    default: return 8430;
  }
}

}  // namespace

std::string Controle::Statut() const {
  using S = EtatLecture::Statut;
  const EtatLecture& e = m_.lecteur.Etat;
  const std::string secondes = texte::Dec(e.silence) + texte::A(" secondes");
  switch (e.statut) {
    case S::AucunEncore: return "";
    case S::AttenteSelection: return texte::A("En attente de sélection");
    case S::Silence: return texte::A("En silence depuis ") + secondes;
    case S::Diffusion: return texte::A("En cours de diffusion");
    case S::PauseDemandee: return texte::A("En cours - Pause demandée");
    case S::EnPauseSilence: return texte::A("En Pause. Silence depuis ") + secondes;
    case S::MicroBloque: return texte::A("  Micro bloqué !!! ");
  }
  return "";
}

ValeursControles Controle::Controles() const {
  const EtatLecture& e = m_.lecteur.Etat;
  const Reglages& r = m_.reglages;
  const int volume = m_.lecteur.Volume;
  const ProgressionPublication& p = m_.publication.Progression;
  ValeursControles v = {{"Label3", Label3},     {"Label4", Label4},         {"Label5", Label5},
                        {"Label14", Statut()},  {"Titre", e.titre},         {"interprete", e.artiste},
                        {"Album", e.album},     {"Duree", e.duree},         {"Label11", e.demandeur},
                        {"Label8", Label8()},   {"Label13", e.selection},   {"Label9", e.position},
                        {"Label24", e.fichier}, {"Label26", "Version " + m_.VersionProgramme},
                        {"ValeurVolume", texte::Dec(volume) + " %"},
                        {"Text1", Text1},       {"Text2", Text2},           {"Text3", text3_},
                        // The range before the position, which it bounds.
                        Nombre("ScrollVolume", Propriete::Min, Lecteur::kVolumeMin),
                        Nombre("ScrollVolume", Propriete::Max, Lecteur::kVolumeMax),
                        {"ScrollVolume", texte::Dec(volume)},
                        {"Check1", Bool01(r.AnnoncesActives || cocheRefusee_)}, {"Check2", Bool01(r.AntiSilenceChoisi)},
                        {"mnuOui", Bool01(MarqueOui)}, {"mnuNon", Bool01(MarqueNon)},
                        Nombre("Frame1", Propriete::Haut, HautPanneau(p)),
                        Nombre(Nom(), Propriete::Hauteur, HauteurConsole(p))};
  // The delay boxes show with their switch ticked, and their two labels.
  for (const char* c : {"Label17", "Text2", "Label16"}) v.push_back(VisibleSi(c, r.AnnoncesActives));
  for (const char* c : {"Label32", "Text3", "Label31"}) v.push_back(VisibleSi(c, r.AntiSilenceChoisi));
  return v;
}

void Controle::Evenement(const Geste& g) {
  const std::string& c = g.controle;
  switch (g.type) {
    case TypeGeste::Activation: return Activation();
    case TypeGeste::Clic: return c == "Check1" ? Check1_Change(g.valeur != 0)
                                 : c == "Check2" ? Check2_Change(g.valeur != 0)
                                                 : Clic(c);
    case TypeGeste::Menu: return Menu(c);
    case TypeGeste::Appui:
      if (c == "Text2") Text2_Click();
      if (c == "Text3") Text3_Click();
      return;
    case TypeGeste::Saisie:
      if (c == "Text1") Text1 = texte::VersAnsi(g.texte);
      if (c == "Text2") Text2 = texte::VersAnsi(g.texte);
      if (c == "Text3") Text3_Change(texte::VersAnsi(g.texte));
      return;
    case TypeGeste::Entree:
      if (c == "Text1") return Text1_Entree(texte::VersAnsi(g.texte));
      if (c == "Text2") Text2 = texte::VersAnsi(g.texte), Text2_Entree();
      if (c == "Text3") Text3_Change(texte::VersAnsi(g.texte)), Text3_Entree();
      return;
    case TypeGeste::Valeur:
      if (c == "ScrollVolume" && g.valeur != m_.lecteur.Volume) ScrollVolume_Change(g.valeur);
      return;
    default:  // the close box: "Quitter" is the only way out
      return;
  }
}

void Controle::Clic(const std::string& c) {
  if (c == "Command2") Stop();
  else if (c == "Command4") Skip();
  else if (c == "Command5") Pause();
  else if (c == "Command1") Reprise();
  else if (c == "Command7") Auto();
  else if (c == "Command3") Command3_Click();
  else if (c == "Label15" || c == "Label18") LabelParler_Click();
  else if (c == "Label29") Label29_Click();
  else if (c == "Label19") Label19_Click();
}

void Controle::Menu(const std::string& c) {
  if (c == "mnuQuitter") Quitter();
  else if (c == "mnuCreationListe") m_.publication.ListeFichiers_Click();
  else if (c == "mnuChangerRep") ChangerRepertoireData();
  else if (c == "mnuServeurListes") ServeurListes_Click();
  else if (c == "mnuOui") ToujoursDessusOui();
  else if (c == "mnuNon") ToujoursDessusNon();
  else if (c == "mnuAide") Aide_Click();
  else if (c == "mnuVerifier") verifierMP3_Click();
  else if (c == "mnuDroits") Droits_Click();
  else if (c == "mnuPreferences") Preferences_Click();
}

// --- Creation and keep-above ---

void Controle::Creation() {
  if (FichierExiste(m_.FichierIni())) {
    AppliqueAnnonces();
    AppliqueAntiSilence();
  } else {
    m_.annonces.Active(false);
    m_.reglages.PeriodeAnnonces = 120;
    m_.reglages.AntiSilence = false;
    m_.reglages.AntiSilenceChoisi = false;
    MarqueOui = true;
    MarqueNon = false;
  }
  Label3 = "Titre";
  Label4 = "Artiste";
  Label5 = "Album";
}

void Controle::AppliqueAnnonces() {
  const auto ini = m_.FichierIni();
  const auto fichierAnnonces = m_.FichierAnnonces();
  const std::string tempo = LitIni(kParametres, "tempoannonces", ini);
  const int16_t periode = Delai(tempo);
  const bool annoncesPretes = FichierExiste(fichierAnnonces) && !LitIni("Texte", "1", fichierAnnonces).empty();
  m_.annonces.Active(LitIni(kParametres, "annonces", ini) == "1" && periode > 0 && annoncesPretes);
  if (periode > 0) {
    Text2 = tempo;
    m_.reglages.PeriodeAnnonces = periode;
  } else {
    m_.reglages.PeriodeAnnonces = 120;
  }
}

void Controle::AppliqueAntiSilence() {
  const auto ini = m_.FichierIni();
  const bool actif = LitIni(kParametres, "antisilence", ini) == "1";
  m_.reglages.AntiSilence = actif;
  m_.reglages.AntiSilenceChoisi = actif;
  const std::string tempo = LitIni(kParametres, "tempoantisilence", ini);
  if (Delai(tempo) > 0) Text3_Change(tempo);
}

void Controle::Activation() { FixeDessus(LitIni(kParametres, "PositionDessus", m_.FichierIni()) != "0"); }

void Controle::ToujoursDessusOui() {
  FixeDessus(true);
  EcritIni(kParametres, "PositionDessus", "1", m_.FichierIni());
}

void Controle::ToujoursDessusNon() {
  FixeDessus(false);
  EcritIni(kParametres, "PositionDessus", "0", m_.FichierIni());
}

// The check mark in force, the setting in memory and the window's layer.
void Controle::FixeDessus(bool dessus) {
  MarqueOui = dessus;
  MarqueNon = !dessus;
  m_.reglages.ConsoleDessus = dessus;
  if (dessus)
    m_.salle.MetDessus(Hwnd_);
  else
    m_.salle.EnleveDessus(Hwnd_);
}

void Controle::AvantAutreFenetre() {
  if (m_.reglages.ConsoleDessus) m_.salle.EnleveDessus(Hwnd_);
}

// --- Announcements switch and period ---

void Controle::Check1_Change(bool coche) {
  if (coche && !FichierExiste(m_.FichierAnnonces())) {
    // The box the click ticked stays ticked while the refusal shows.
    cocheRefusee_ = true;
    m_.Message(texte::A("Erreur ! il n'y a pas d'annonces ! Vous devez d'abord créer des annonces."));
    cocheRefusee_ = false;
    coche = false;
  }
  m_.annonces.Active(coche);
}

void Controle::Text2_Click() {
  if (m_.reglages.AnnoncesActives) Text2.clear();
}

void Controle::Text2_Entree() {
  if (!m_.reglages.AnnoncesActives) return;
  const int16_t periode = Delai(Text2);
  if (periode <= 0) return;
  m_.reglages.PeriodeAnnonces = periode;
  EcritIni(kParametres, "tempoannonces", Text2, m_.FichierIni());
  m_.Message(texte::A("Temporisation des annonces réglée à ") + texte::Dec(periode) + " secondes");
}

// --- Anti-silence switch and delay ---

void Controle::Check2_Change(bool coche) {
  m_.reglages.AntiSilenceChoisi = coche;
  m_.reglages.AntiSilence = coche;
}

// The player reads the delay as the box reads, from its first characters.
void Controle::Text3_Change(const std::string& texteSaisi) {
  text3_ = texteSaisi;
  m_.reglages.DelaiAntiSilence = texte::ValeurDebut(text3_);
}

void Controle::Text3_Click() {
  if (!m_.reglages.AntiSilenceChoisi) return;
  // Suspended until a delay is validated; the box stays ticked.
  Text3_Change("");
  m_.reglages.AntiSilence = false;
}

void Controle::Text3_Entree() {
  if (!m_.reglages.AntiSilenceChoisi) return;
  const int16_t delai = Delai(text3_);
  if (delai <= 0) return;
  EcritIni(kParametres, "tempoantisilence", text3_, m_.FichierIni());
  m_.Message(texte::A("Temporisation antisilence réglée à ") + texte::Dec(delai) + " secondes");
  m_.reglages.AntiSilence = true;
}

// --- Volume ---

void Controle::ScrollVolume_Change(int position) { m_.lecteur.FixeVolume(position); }

std::string Controle::Label8() const {
  return m_.lecteur.Etat.selection.empty() ? "" : texte::Dec(m_.lecteur.EnAttenteApres());
}

// --- Buttons ---

void Controle::Stop() {
  Lecteur& l = m_.lecteur;
  l.CompteurSilence = 0;
  if (l.ModeAuto) {
    m_.salle.LibereMicro();
    l.RetourAttente();
    m_.file.NbAttente = 0;
    l.EnLecture = 0;
    l.ModeAuto = false;
    m_.salle.EnvoieLigne(texte::A("Arrêt provoqué par l'opérateur en console."));
    return;
  }
  m_.file.NbAttente = 0;
  l.EnLecture = 0;
  m_.salle.LibereMicro();
  l.RetourAttente();
  l.OublieTitre();
  m_.salle.EnvoieLigne(texte::A("(*) Programmation annulée par l'opérateur en console (*)"));
}

void Controle::Skip() {
  // The end-of-title watch sees the player stopped and moves on.
  m_.pf.MPlayer.Stop();
  m_.salle.EnvoieLigne(texte::A("(*) Skip demandé par l'opérateur en console (*)"));
}

void Controle::Pause() {
  m_.lecteur.PauseDemandee = true;
  m_.salle.EnvoieLigne(texte::A("(*) Pause demandée par l'opérateur en console (*)"));
}

void Controle::Reprise() {
  m_.lecteur.EnPause = false;
  m_.lecteur.PauseDemandee = false;
  m_.salle.EnvoieLigne(texte::A("(*) Reprise demandée par l'opérateur en console (*)"));
}

void Controle::Auto() { m_.lecteur.ModeAuto = true; }

// --- Manual entry ---

void Controle::Text1_Entree(const std::string& texteSaisi) {
  Text1 = texteSaisi;
  if (Text1.empty()) return;
  entreemanu();
  Text1.clear();
}

void Controle::Erreur(const std::string& texteErreur) {
  m_.Message(texteErreur, "Erreur !", Icone::Erreur, Boutons::Ok);
}

void Controle::entreemanu() {
  const std::string saisie = texte::Majuscules(Text1);
  if (saisie.empty()) return;
  const size_t tiret = saisie.find('-');
  if (tiret != std::string::npos) {
    // A5-40: the dash is the 3rd, 4th or 5th character.
    if (tiret < 2 || tiret > 4) {
      Erreur(texte::A("Erreur ! le tiret doit être en 3ème, 4ème  ou 5 ème position ! Ex: A5-40 ou A100-120 "));
      return;
    }
    const std::string premier = saisie.substr(1, tiret - 1);
    const std::string dernier = saisie.substr(tiret + 1);
    if (texte::ValeurDebut(premier) >= texte::ValeurDebut(dernier)) {
      Erreur(texte::A("Erreur ! le deuxième nombre doit être > au premier !"));
      return;
    }
    m_.file.DemandePlage(saisie[0], texte::Entier16(premier), texte::Entier16(dernier), kDemandeurConsole);
    return;
  }
  // A5: a letter, then a number from 1 to 999 in the next three characters.
  const double numero = texte::ValeurDebut(saisie.substr(1, 3));
  if (saisie[0] >= 'A' && saisie[0] <= 'Z' && numero > 0 && numero < 1000) {
    m_.file.DemandeTitre(saisie, kDemandeurConsole);
  } else {
    Erreur("Erreur de commande !");
  }
}

void Controle::LabelParler_Click() {
  // Toggles the room's talk by hand; MicroPris is left as it is.
  SystemeFenetres& f = m_.pf.fenetres;
  f.BoutonEnfonce(m_.salle.BoutonParler);
  m_.pf.boucle.Attendre(300);
  f.BoutonRelache(m_.salle.BoutonParler);
  m_.pf.boucle.Attendre(300);
}

// --- Menu ---

void Controle::verifierMP3_Click() { m_.testeMP3.VerifieMP3(); }

void Controle::Command3_Click() { m_.editeurAnnonces.Ouverture(); }

void Controle::Droits_Click() { m_.droitsOp.Ouverture(); }

void Controle::Preferences_Click() {
  AvantAutreFenetre();
  m_.preferences.Ouverture();
}

void Controle::Label29_Click() {
  AvantAutreFenetre();
  m_.visuTitres.Ouverture();
}

void Controle::ServeurListes_Click() {
  AvantAutreFenetre();
  m_.serveurListes.Ouverture();
}

void Controle::Aide_Click() {
  AvantAutreFenetre();
  m_.aideFr.Ouverture();
}

void Controle::Quitter() {
  m_.visuTitres.Fermeture();
  m_.salle.EnleveDessus(Hwnd_);
  const Reponse r = m_.Message(texte::A("Attention, vous allez refermer le Bot ! Vous confirmez ?"), "Confirmation",
                               Icone::Question, Boutons::OuiNon);
  if (r != Reponse::Oui) return;
  m_.salle.EnvoieLigne(texte::A("Le bot est arrêté ..."));
  m_.salle.LibereMicro();
  const auto ini = m_.FichierIni();
  EcritIni(kParametres, "annonces", m_.reglages.AnnoncesActives ? "1" : "0", ini);
  EcritIni(kParametres, "tempoannonces", Text2, ini);
  m_.pf.dialogues.TermineProgramme();
}

void Controle::ChangerRepertoireData() {
  EcritIni(kParametres, "Chemin_Data", "pas de rep", m_.FichierIni());
  AvantAutreFenetre();
  m_.Message(texte::A("Chemin effacé. Vous devez relancer le programme."));
  // The next start asks for the directory; nothing is posted, the talk stays.
  m_.pf.dialogues.TermineProgramme();
}

}  // namespace melo
