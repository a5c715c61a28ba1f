/*
 * Holds the state of the data-folder chooser. Chargement gets the drives from Disques and opens
 * the folder list on the normalized start folder. Candidat, which Timer1_Timer runs again on each
 * tick, works out the candidate path and whether "trouve" is enabled. Evenement sends drive picks,
 * folder double-clicks, the confirm click and the close to handlers that change Drive1 or Dir1 and
 * ask Dialogues to redraw. CheminData is set only by trouve_Click and is cleared on load and on
 * close, so the host reads "" when no choice was confirmed.
 */
#include "console/DirPathShell.h"

#include <filesystem>

#include "app/Dialogues.h"
#include "library/Bibliotheque.h"
#include "support/Texte.h"

namespace melo {

namespace {

bool EstSeparateur(char c) { return c == kSeparateur || c == '/'; }

// Without "." and "..", without a trailing separator except on a root.
std::string Normal(const std::string& dossier) {
  std::string p = TexteFs(CheminFs(dossier).lexically_normal());
  while (p.size() > 1 && EstSeparateur(p.back()) && !(p.size() == 3 && p[1] == ':')) p.pop_back();
  return p;
}

}  // namespace

std::string CheminCandidat(const std::string& dossier) {
  // An empty string and a path that already ends with a separator come back unchanged.
  if (dossier.empty() || EstSeparateur(dossier.back())) return dossier;
  return dossier + kSeparateur;
}

bool ContientDossierData(const std::string& candidat) {
  const std::string sep(1, kSeparateur);
  // The candidate always ends with a separator, so a final "data" folder matches too:
  // "/mnt/Data/mp3/" gives "/MNT/DATA/MP3/", which holds "/DATA/", but "/mnt/database/" does not
  // match.
  return texte::Contient(texte::Majuscules(NomAffiche(candidat)), sep + "DATA" + sep);
}

std::string DirPathShell::Caption() const { return texte::A("Indiquez l'emplacement de votre répertoire \"DATA\""); }

ValeursControles DirPathShell::Controles() const {
  return {{"Drive1", NomAffiche(Drive1)},
          {"Dir1", NomAffiche(Dir1)},
          {"Text1", Text1},
          ActifSi("trouve", trouveEnabled)};
}

ValeursControles DirPathShell::Entrees() const {
  ValeursControles v;
  std::vector<std::string> lecteurs;
  int choisi = 0;
  for (const std::string& l : Lecteurs) {
    lecteurs.push_back(NomAffiche(l));
    // choisi is the 1-based row of Drive1 in the drive list, or 0 when Drive1 is not among
    // Lecteurs.
    if (l == Drive1) choisi = static_cast<int>(lecteurs.size());
  }
  AjouteListe(v, "Drive1", lecteurs, choisi);
  return v;
}

void DirPathShell::Actualise() { d_.ActualiseFenetre(*this); }

std::string DirPathShell::LecteurDe(const std::string& chemin) const {
  const auto cle = [](const std::string& n) { return kNomsSansCasse ? texte::Majuscules(n) : n; };
  std::string meilleur;
  for (const std::string& l : Lecteurs) {
    // A drive counts when it equals the path, or when the path plus a separator starts with the
    // drive plus a separator; for "/mnt/usb/a" the drives "/" and "/mnt/usb" both match and the
    // longer one wins, while "/mnt/usbx" does not match "/mnt/usb". The result is "" when no drive
    // matches.
    const bool dessous = cle(chemin) == cle(l) || texte::CommencePar(cle(CheminCandidat(chemin)), cle(CheminCandidat(l)));
    if (dessous && l.size() > meilleur.size()) meilleur = l;
  }
  return meilleur;
}

void DirPathShell::Chargement(const std::string& depart) {
  Lecteurs = disques_.Lecteurs();
  const std::string d = Normal(depart);
  Drive1 = LecteurDe(d);
  // If no drive holds the start folder, the first drive is used; Drive1 stays "" only when there
  // are no drives at all.
  if (Drive1.empty() && !Lecteurs.empty()) Drive1 = Lecteurs.front();
  // The folder list opens on the start folder only when it was given and can be read; otherwise it
  // opens on the drive root.
  Dir1 = !depart.empty() && disques_.Lisible(d) ? d : Drive1;
  dernierBon_ = Drive1;
  CheminData.clear();
  Candidat();
  Visible = true;
  d_.MontreFenetre(*this);
}

void DirPathShell::Candidat() {
  candidat_ = CheminCandidat(Dir1);
  Text1 = NomAffiche(candidat_);
  // Each tick makes Drive1 the last good drive, so a refused drive change can go back to it.
  dernierBon_ = Drive1;
  trouveEnabled = ContientDossierData(candidat_);
}

void DirPathShell::Timer1_Timer() {
  Candidat();
  Actualise();
}

bool DirPathShell::Drive1_Change(const std::string& lecteur) {
  if (!disques_.Lisible(lecteur)) {
    d_.Message(texte::A("Erreur ! Disque indisponible !"), "Erreur", Icone::Erreur);
    // The unreadable drive is never stored, and the drive list is redrawn on the previous drive.
    Drive1 = dernierBon_;
    Actualise();
    return false;
  }
  Drive1 = lecteur;
  // Text1 and trouveEnabled follow the new folder only at the next tick, because Candidat is not
  // called here.
  Dir1 = lecteur;
  Actualise();
  return true;
}

bool DirPathShell::Dir1_Change(const std::string& dossier) {
  const std::string d = Normal(dossier);
  // An empty or unreadable path leaves Dir1 where it was.
  if (d.empty() || !disques_.Lisible(d)) return false;
  Dir1 = d;
  Actualise();
  return true;
}

void DirPathShell::trouve_Click() {
  // Ignores a click that reaches this handler while the button is disabled.
  if (!trouveEnabled) return;
  CheminData = candidat_;
  Ferme();
}

void DirPathShell::Fermeture() {
  // Cleared so that the host sees that no choice was made.
  CheminData.clear();
  Ferme();
}

void DirPathShell::Ferme() {
  // The Visible guard makes closing run only once, for example when a close gesture follows a
  // confirm.
  if (!Visible) return;
  Visible = false;
  d_.FermeFenetre(*this);
}

void DirPathShell::Evenement(const Geste& g) {
  const std::string& c = g.controle;
  // A drive pick carries a 1-based row in Lecteurs; a row out of range is ignored.
  if (g.type == TypeGeste::Fermeture) Fermeture();
  else if (g.type == TypeGeste::Valeur && c == "Drive1" && g.valeur >= 1 &&
           g.valeur <= static_cast<int>(Lecteurs.size()))
    Drive1_Change(Lecteurs[g.valeur - 1]);
  else if (g.type == TypeGeste::DoubleClic && c == "Dir1") Dir1_Change(g.texte);
  else if (g.type == TypeGeste::Clic && c == "trouve") trouve_Click();
}

}  // namespace melo
