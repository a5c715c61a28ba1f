#include "sim/FenetresScript.h"

#include "console/DirPathShell.h"
#include "scenario/Journal.h"
#include "support/Texte.h"

#include <map>

#include "host/Systeme.h"

namespace melo::sim {
namespace {

using A = scenario::DansFenetre::Action;

// The chooser's only drive is the one holding the program's folder ("/" on
// Linux), so that transcripts do not depend on the machine; folders are read
// for real.
class DisquesSimules : public Disques {
 public:
  explicit DisquesSimules(std::string racine) : racine_(std::move(racine)) {}
  std::vector<std::string> Lecteurs() override { return {racine_}; }
  bool Lisible(const std::string& dossier) override { return systeme_->Lisible(dossier); }

 private:
  std::string racine_;
  std::unique_ptr<Disques> systeme_ = hote::CreeDisques();
};

}  // namespace

void FenetresScript::Joue(const scenario::DansFenetre& d) {
  using Q = scenario::DansFenetre::Quoi;
  switch (d.fenetre) {
    case Q::Verification: return Verification(d);
    case Q::Navigateur: return Navigateur(d);
    case Q::Editeur: return Editeur(d);
    case Q::Droits: return Droits(d);
    case Q::Preferences: return Preferences(d);
    case Q::ServeurListes: return ServeurListes(d);
  }
}

// The operator picks the drive holding the path, moves the folder list to it,
// and confirms when the button allows it; otherwise closes the window.
std::string FenetresScript::ChoixRepertoire() {
  DisquesSimules disques(dossier_.root_path().string());
  DirPathShell d(m_.pf.dialogues, disques);
  d.Chargement(dossier_.string());
  std::optional<std::string> c;
  if (!choix_.empty()) {
    c = choix_.front();
    choix_.pop_front();
  }
  if (c) {
    const std::string chemin = scenario::CheminChoisi(*c, dossier_);
    const std::string lecteur = d.LecteurDe(chemin);
    if (lecteur != d.Drive1) d.Drive1_Change(lecteur);
    d.Dir1_Change(chemin);
    d.Timer1_Timer();
    d.trouve_Click();
  }
  if (d.Visible) d.Fermeture();
  return d.CheminData;
}

namespace {
void Ouverte(const Fenetre& f, const scenario::DansFenetre& d) {
  if (!f.Visible) throw scenario::FenetreFermee(d);
}
}  // namespace

void FenetresScript::Verification(const scenario::DansFenetre& d) {
  TesteMP3& t = m_.testeMP3;
  Ouverte(t, d);
  d.action == A::Stop ? t.Command1_Click() : t.Fermeture();
}

void FenetresScript::Navigateur(const scenario::DansFenetre& d) {
  VisuTitres& v = m_.visuTitres;
  Ouverte(v, d);
  switch (d.action) {
    case A::Lettre: {
      int tuile = 0;
      while (tuile < VisuTitres::kTuiles && v.Label1[tuile] != texte::VersAnsi(d.Texte())) ++tuile;
      if (tuile == VisuTitres::kTuiles) throw scenario::PasDeTuile(d.Texte());
      return v.Label1_Click(tuile);
    }
    case A::Tuile: return v.Label1_Click(d.Nombre());
    case A::Recherche:
      v.Recherche_Change(d.Texte());
      return v.Command1_Click();
    case A::Choisit:
      v.ListeFichiers_Click(d.Nombre());
      return v.ListeFichiers_DblClick();
    case A::Ferme: return v.Fermeture();
    default: return;  // no such action in this window: the reader refuses it
  }
}

void FenetresScript::Editeur(const scenario::DansFenetre& d) {
  EditeurAnnonces& e = m_.editeurAnnonces;
  Ouverte(e, d);
  switch (d.action) {
    case A::Tape: return e.Nouvannonce_Change(d.Texte());
    case A::Ajoute:
      e.Nouvannonce_Change(d.Texte());
      return e.ajout_annonce_Click();
    case A::Valide: return e.ajout_annonce_Click();
    case A::Supprime:
      e.Listedesannonces_Click(d.Nombre());
      return e.Command1_Click();
    case A::Modifie:
      e.Listedesannonces_Click(d.Nombre());
      return e.Command2_Click();
    case A::Annule: return e.Annuler_Click();
    case A::Ferme: return e.Fermeture();
    default: return;  // no such action in this window: the reader refuses it
  }
}

void FenetresScript::Droits(const scenario::DansFenetre& d) {
  DroitsOp& o = m_.droitsOp;
  Ouverte(o, d);
  switch (d.action) {
    case A::Ajoute:
      o.nom_owner_ajout_Click();
      o.nom_owner_ajout_Change(d.Texte());
      return o.ajouter_owner_Click();
    case A::AppuieAjouter: return o.ajouter_owner_Click();
    case A::Retire:
      o.Listowners_Click(d.Nombre());
      return o.supprimer_owner_Click();
    case A::Aide: return o.Command3_Click();
    case A::Ferme: return o.Fermeture();
    default: return;  // no such action in this window: the reader refuses it
  }
}

void FenetresScript::Preferences(const scenario::DansFenetre& d) {
  melo::Preferences& p = m_.preferences;
  Ouverte(p, d);
  switch (d.action) {
    case A::Texte: return p.Text1_Change(d.Texte());
    case A::General: return p.Option1_Click();
    case A::Perso: return p.Option2_Click();
    case A::Libre: return p.Option3_Click();
    case A::ParDefaut: return p.Option4_Click();
    case A::Ok: return p.Command1_Click();
    case A::Annule: return p.Command2_Click();
    case A::Ferme:
      p.Fermeture();
      return;
    default: return;  // no such action in this window: the reader refuses it
  }
}

// Typed and clicked as the desktop programs send it: gestures by control name.
void FenetresScript::ServeurListes(const scenario::DansFenetre& d) {
  melo::ServeurListes& s = m_.serveurListes;
  Ouverte(s, d);
  static const std::map<A, const char*> boites = {{A::Serveur, "txtServeur"},   {A::Utilisateur, "txtUtilisateur"},
                                                  {A::MotDePasse, "txtMotDePasse"}, {A::Adresse, "txtAdresse"},
                                                  {A::Dossier, "txtRepertoire"}};
  static const std::map<A, const char*> boutons = {
      {A::Teste, "cmdTester"}, {A::Enregistre, "cmdEnregistrer"}, {A::Annule, "cmdAnnuler"}};
  if (auto b = boites.find(d.action); b != boites.end()) return s.Evenement(Geste{TypeGeste::Saisie, b->second, d.Texte()});
  if (auto b = boutons.find(d.action); b != boutons.end()) return s.Evenement(Geste{TypeGeste::Clic, b->second});
  if (d.action == A::Ferme) s.Fermeture();
}

}  // namespace melo::sim
