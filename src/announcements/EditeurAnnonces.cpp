#include "announcements/EditeurAnnonces.h"

#include "app/Melorama.h"
#include "support/Texte.h"

namespace melo {

ValeursControles EditeurAnnonces::Controles() const {
  ValeursControles v;
  AjouteListe(v, "Listedesannonces", Listedesannonces, Selection);
  v.push_back({"Nouvannonce", Nouvannonce.ansi});
  v.push_back({"Label2", texte::A(edition ? "Ligne à modifier :" : "Ligne à ajouter :")});
  v.push_back({"ajout_annonce", edition ? "Valider" : "Ajouter"});
  v.push_back(VisibleSi("Command1", !edition));
  v.push_back(VisibleSi("Command2", !edition));
  v.push_back(VisibleSi("Annuler", edition));
  return v;
}

void EditeurAnnonces::Actualise() { m_.pf.dialogues.ActualiseFenetre(*this); }

void EditeurAnnonces::Ouverture() {
  if (Visible) {
    m_.pf.dialogues.MontreFenetre(*this);
    return;
  }
  const GestionAnnonces& a = m_.annonces;
  Listedesannonces.assign(a.ListeAnnonces.begin() + 1, a.ListeAnnonces.begin() + 1 + a.NbAnnonces);
  Selection = 0;
  Nouvannonce.Vide();
  modifie = false;
  edition = false;
  ancienTexte.clear();
  // Nothing is posted while the window is open.
  m_.minuteries.timerannonces->Arrete();
  Visible = true;
  m_.pf.dialogues.MontreFenetre(*this);
}

void EditeurAnnonces::Listedesannonces_Click(int ligne) {
  Selection = ligne >= 1 && ligne <= static_cast<int>(Listedesannonces.size()) ? ligne : 0;
  Actualise();
}

void EditeurAnnonces::Nouvannonce_Change(std::string_view utf8) { Nouvannonce.Fixe(utf8); }

void EditeurAnnonces::ajout_annonce_Click() {
  // An empty line goes in too; closing drops it.
  Listedesannonces.push_back(LigneEnregistrable(Nouvannonce, m_.pf.dialogues));
  modifie = true;
  Nouvannonce.Vide();
  if (edition) FinEdition();
  Actualise();
}

// The two line buttons are hidden while a line is being edited.
void EditeurAnnonces::Command1_Click() {
  if (Selection == 0 || edition) return;
  const Reponse r = m_.Message(texte::A("Vous confirmez la suppression de cette annonce ?"), "Confirmation ?",
                               Icone::Question, Boutons::OkAnnulerDefautAnnuler);
  if (r == Reponse::Annuler) return;
  Listedesannonces.erase(Listedesannonces.begin() + (Selection - 1));
  Selection = 0;
  modifie = true;
  Actualise();
}

void EditeurAnnonces::Command2_Click() {
  if (Selection == 0 || edition) return;
  ancienTexte = Listedesannonces[Selection - 1];
  Listedesannonces.erase(Listedesannonces.begin() + (Selection - 1));
  Selection = 0;
  Nouvannonce.Vide();
  Nouvannonce.ansi = ancienTexte;
  modifie = true;
  edition = true;
  Actualise();
}

void EditeurAnnonces::Annuler_Click() {
  if (!edition) return;
  Listedesannonces.push_back(ancienTexte);
  modifie = true;
  Nouvannonce.Vide();
  FinEdition();
  Actualise();
}

void EditeurAnnonces::FinEdition() {
  edition = false;
  ancienTexte.clear();
}

void EditeurAnnonces::Fermeture() {
  if (!Visible) return;
  if (modifie) Enregistre();
  Visible = false;
  m_.pf.dialogues.FermeFenetre(*this);
  if (m_.annonces.NbAnnonces == 0) {
    m_.Message(texte::A("Il n'y a pas ou plus d'annonces !\r\nEmission d'annonces impossible !"),
               texte::A("Erreur !"), Icone::Erreur);
    m_.reglages.AnnoncesActives = false;
  }
  // Running again; it posts only while the announcements are on, from where
  // the rotation stood.
  m_.minuteries.timerannonces->Demarre();
}

// The non-empty lines, numbered from 1; what is in force is then what the file
// gives back, so a failed write keeps the old announcements in both.
void EditeurAnnonces::Enregistre() {
  std::vector<std::string> lignes;
  for (const std::string& l : Listedesannonces)
    if (!l.empty()) lignes.push_back(l);
  const auto fichier = m_.FichierAnnonces();
  if (!EcritListeNumerotee("Texte", lignes, fichier)) SignaleEchecEcriture(fichier, m_.pf.dialogues);
  const bool actives = m_.reglages.AnnoncesActives;
  m_.annonces.litannonces();
  // Reading the file turns the rotation off when it is gone; closing decides
  // that below, from the count.
  m_.reglages.AnnoncesActives = actives;
}

void EditeurAnnonces::Evenement(const Geste& g) {
  const std::string& c = g.controle;
  if (g.type == TypeGeste::Fermeture) return Fermeture();
  if (g.type == TypeGeste::Saisie && c == "Nouvannonce") return Nouvannonce_Change(g.texte);
  if (g.type != TypeGeste::Clic) return;
  if (c == "Listedesannonces") Listedesannonces_Click(g.valeur);
  else if (c == "ajout_annonce") ajout_annonce_Click();
  else if (c == "Command1") Command1_Click();
  else if (c == "Command2") Command2_Click();
  else if (c == "Annuler") Annuler_Click();
}

}  // namespace melo
