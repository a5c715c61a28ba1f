/*
 * Provides the owner-rights editor and its help window. Ouverture copies the rights in force into
 * Listowners, and adding or removing names changes only that working copy and sets modifie.
 * Fermeture writes the numbered list to the rights file and then installs it in m_.droits, both as
 * the table and as the dash-joined ChaineOwners. Evenement routes gestures to the handlers, and
 * Command3 opens Aidedroits.
 */
#include "console/DroitsOp.h"

#include <algorithm>

#include "app/Melorama.h"
#include "support/Texte.h"

namespace melo {

namespace {
// This placeholder fills the empty field, and ajouter_owner_Click refuses it as a name.
std::string NomParDefaut() { return texte::A("Nom à ajouter"); }
}  // namespace

std::string Aidedroits::Caption() const { return "Aide sur les droits"; }

ValeursControles Aidedroits::Controles() const {
  return {{"Label1", texte::A("Les pseudos inscrits dans cette liste pourront agir sur le bot pour arrêter ou skipper "
                              "un titre qu'ils n'ont pas commandé, ou effacer la programmation d'un user donné.")}};
}

void Aidedroits::Fermeture() {
  if (!Visible) return;
  Visible = false;
  d_.FermeFenetre(*this);
}

DroitsOp::DroitsOp(Melorama& m) : aide(m.pf.dialogues), m_(m) {}

ValeursControles DroitsOp::Controles() const {
  ValeursControles v;
  AjouteListe(v, "Listowners", Listowners, Selection);
  v.push_back({"nom_owner_ajout", nom_owner_ajout.ansi});
  return v;
}

void DroitsOp::Actualise() { m_.pf.dialogues.ActualiseFenetre(*this); }

void DroitsOp::Ouverture() {
  // When the window is already open, it is only brought to the front, so unsaved edits are kept.
  if (Visible) {
    m_.pf.dialogues.MontreFenetre(*this);
    return;
  }
  Listowners = m_.droits.TableOwners;
  Selection = 0;
  nom_owner_ajout.Vide();
  nom_owner_ajout.ansi = NomParDefaut();
  modifie = false;
  Visible = true;
  m_.pf.dialogues.MontreFenetre(*this);
}

void DroitsOp::Listowners_Click(int ligne) {
  // Selection is 1-based; a row out of range leaves no selection (0).
  Selection = ligne >= 1 && ligne <= static_cast<int>(Listowners.size()) ? ligne : 0;
  Actualise();
}

void DroitsOp::nom_owner_ajout_Click() {
  nom_owner_ajout.Vide();
  Actualise();
}

void DroitsOp::nom_owner_ajout_Change(std::string_view utf8) { nom_owner_ajout.Fixe(utf8); }

void DroitsOp::ajouter_owner_Click() {
  const std::string saisi = texte::Trim(nom_owner_ajout.ansi);
  // A blank entry or the untouched placeholder adds nothing and leaves modifie unchanged.
  if (saisi.empty() || saisi == NomParDefaut()) return;
  // The duplicate check and the stored line both use the value from LigneEnregistrable, not the
  // trimmed text.
  const std::string nom = LigneEnregistrable(nom_owner_ajout, m_.pf.dialogues);
  // Case counts: "bob" is another line than "Bob".
  if (std::find(Listowners.begin(), Listowners.end(), nom) == Listowners.end()) Listowners.push_back(nom);
  // modifie is set even when the name was already in the list.
  modifie = true;
  nom_owner_ajout.Vide();
  Actualise();
}

void DroitsOp::supprimer_owner_Click() {
  if (Selection == 0) return;
  // The 1-based Selection becomes a vector index; the guard above rules out 0.
  Listowners.erase(Listowners.begin() + (Selection - 1));
  // Rows after the removed one have moved, so the selection is reset.
  Selection = 0;
  modifie = true;
  Actualise();
}

void DroitsOp::Command3_Click() {
  aide.Visible = true;
  m_.pf.dialogues.MontreFenetre(aide);  // or to the front when shown
}

// The list is written at every closing and is in force from then on, even
// when the file could not be written (the next start reads the old file).
void DroitsOp::Fermeture() {
  if (!Visible) return;
  const auto fichier = m_.FichierDroits();
  if (!EcritListeNumerotee("Owners", Listowners, fichier)) SignaleEchecEcriture(fichier, m_.pf.dialogues);
  Droits& d = m_.droits;
  d.TableOwners = Listowners;
  d.ChaineOwners = "-";
  // Each name sits between two dashes: ["Bob","Ann"] gives "-Bob-Ann-", and an empty list gives
  // "-".
  for (const std::string& nom : Listowners) d.ChaineOwners += nom + "-";
  Visible = false;
  m_.pf.dialogues.FermeFenetre(*this);
}

void Aidedroits::Evenement(const Geste& g) {
  if (g.type == TypeGeste::Fermeture) Fermeture();
}

void DroitsOp::Evenement(const Geste& g) {
  const std::string& c = g.controle;
  // A close is handled first, then press and typing on the name field; any other gesture must be a
  // click to go on.
  if (g.type == TypeGeste::Fermeture) Fermeture();
  else if (c == "nom_owner_ajout" && g.type == TypeGeste::Appui) nom_owner_ajout_Click();
  else if (c == "nom_owner_ajout" && g.type == TypeGeste::Saisie) nom_owner_ajout_Change(g.texte);
  else if (g.type != TypeGeste::Clic) return;
  else if (c == "Listowners") Listowners_Click(g.valeur);
  else if (c == "ajouter_owner") ajouter_owner_Click();
  else if (c == "supprimer_owner") supprimer_owner_Click();
  else if (c == "Command3") Command3_Click();
}

}  // namespace melo
