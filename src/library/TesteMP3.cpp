/*
 * A window that walks every library directory, one title per timer tick, showing the tag texts and
 * duration that LitInfosTitre gives. VerifieMP3 resets the walk and starts the timer. Timer1_Timer
 * advances it through TitreSuivant and shows the end notice after the last directory. STOP or the
 * close button set ArretVerif, and Ferme stops the timer and hides the window.
 */
#include "library/TesteMP3.h"

#include "app/Melorama.h"
#include "library/InfosTitre.h"
#include "support/Texte.h"

namespace melo {

TesteMP3::TesteMP3(Melorama& m) : m_(m) {
  timer1_ = m_.pf.boucle.CreeMinuterie("Timer1TesteMP3", 100, [this] { Timer1_Timer(); });
}

std::string TesteMP3::Caption() const { return texte::A("Vérification des fichiers et tags MP3"); }

ValeursControles TesteMP3::Controles() const {
  return {{"numero", numero}, {"Chemin", Chemin},   {"Titre", Titre},
          {"interprete", interprete}, {"Album", Album}, {"Duree", Duree},
          VisibleSi("Label1", Label1Visible)};
}

void TesteMP3::Actualise() { m_.pf.dialogues.ActualiseFenetre(*this); }

void TesteMP3::VerifieMP3() {
  if (Visible) {
    m_.pf.dialogues.MontreFenetre(*this);
    return;
  }
  if (m_.reglages.ConsoleDessus) m_.salle.EnleveDessus(m_.console.Hwnd_);
  ArretVerif = false;
  Label1Visible = false;
  numero = Chemin = Titre = interprete = Album = Duree = "";
  // Directories count from 1. The first TitreSuivant raises 0 to 1, and the emptied listing makes
  // it list that directory.
  repertoire_ = 0;
  titre_ = 0;
  titres_.clear();
  Visible = true;
  m_.pf.dialogues.MontreFenetre(*this);
  timer1_->Demarre();
  Timer1_Timer();  // the first title shows at once
}

bool TesteMP3::TitreSuivant() {
  const Bibliotheque& b = m_.biblio;
  // Loops so that empty directories are skipped; past NbRepertoires the walk is over.
  while (titre_ >= titres_.size()) {
    if (++repertoire_ > b.NbRepertoires) return false;
    titres_ = ListeTitres(b.CheminRepertoire(repertoire_));
    titre_ = 0;
  }
  const std::string chemin = Joint(b.CheminRepertoire(repertoire_), titres_[titre_++]);
  const InfosTitre infos = LitInfosTitre(chemin);
  Titre = infos.InfoTitre;
  Album = infos.InfoAlbum;
  interprete = infos.InfoArtiste;
  Duree = infos.InfoDuree.empty() ? "xx.xx" : infos.InfoDuree;
  Chemin = NomAffiche(chemin);
  // titre_ has already been advanced, so the shown number is 1-based: the first file of directory
  // B reads "B1".
  numero = std::string(1, Lettre(b.Repertoires[repertoire_])) + texte::Dec(static_cast<long long>(titre_));
  return true;
}

void TesteMP3::Timer1_Timer() {
  if (!Visible || Label1Visible) return;
  if (ArretVerif) {
    Ferme();
    return;
  }
  if (!TitreSuivant()) {
    Label1Visible = true;
    timer1_->Arrete();
  }
  Actualise();
}

void TesteMP3::Command1_Click() {
  ArretVerif = true;
  if (m_.reglages.ConsoleDessus) m_.salle.MetDessus(m_.console.Hwnd_);
  // Once the walk is done no tick acts any more, so the window closes here; otherwise the next
  // tick closes it.
  if (Label1Visible) Ferme();
}

void TesteMP3::Fermeture() {
  ArretVerif = true;
  Ferme();
}

void TesteMP3::Ferme() {
  timer1_->Arrete();
  if (!Visible) return;
  Visible = false;
  m_.pf.dialogues.FermeFenetre(*this);
}

void TesteMP3::Evenement(const Geste& g) {
  if (g.type == TypeGeste::Fermeture) Fermeture();
  else if (g.type == TypeGeste::Clic && g.controle == "Command1") Command1_Click();
}

}  // namespace melo
