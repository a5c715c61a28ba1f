#include "roomlink/ConnexMan.h"

#include "app/Melorama.h"
#include "support/Texte.h"

namespace melo {

std::string ConnexMan::Caption() const { return texte::A("Connexion à la room"); }

ValeursControles ConnexMan::Controles() const {
  return {{"Label1", texte::A(
                         "Pour connecter la room, vous devez simplement faire ce qui suit : connectez-vous à la room "
                         "désirée. Ensuite posez votre souris sur cette fenêtre, puis cliquez à gauche. Le curseur se "
                         "transforme en main. Sans lacher le bouton de la souris, emmenez la main sur le titre du site "
                         "de la room, juste au dessus de la fenêtre de la room. Lâchez alors la souris. Si vous ne vous "
                         "êtes pas trompé, le robot se connectera tout seul.")}};
}

void ConnexMan::Evenement(const Geste& g) {
  switch (g.type) {
    case TypeGeste::Activation: return Activation();
    case TypeGeste::Appui: return BoutonEnfonce();
    case TypeGeste::Relache: BoutonRelache(); return;
    case TypeGeste::Fermeture: return m_.pf.dialogues.TermineProgramme();
    default: return;
  }
}

void ConnexMan::Activation() {
  m_.salle.MetDessus(Hwnd_);
  m_.connexion.SalleConnectee = false;
}

void ConnexMan::BoutonEnfonce() { m_.minuteries.Timer1Attache->Demarre(); }

void ConnexMan::Timer1_Timer() { m_.salle.FenetreSalle = m_.pf.fenetres.FenetreSousPointeur(); }

bool ConnexMan::BoutonRelache() {
  m_.minuteries.Timer1Attache->Arrete();
  LiaisonSalle& s = m_.salle;
  SystemeFenetres& f = m_.pf.fenetres;
  const Hwnd p = s.FenetreSalle;
  s.FenetreChat = p ? f.EnfantSuivant(p, 0, "RichEdit20W") : 0;
  s.ZoneSaisie = p ? f.EnfantSuivant(p, 0, "Edit") : 0;
  // Buttons are counted in the order the search returns them.
  Hwnd boutons[9] = {};
  Hwnd apres = 0;
  for (int i = 0; i < 9 && p; ++i) {
    apres = f.EnfantSuivant(p, apres, "Button");
    if (!apres) break;
    boutons[i] = apres;
  }
  s.BoutonEnvoi = boutons[0];
  s.BoutonParler = boutons[7];
  s.BoutonParler2 = boutons[8];
  if (p && s.FenetreChat && s.ZoneSaisie && s.BoutonEnvoi) {
    m_.connexion.SalleConnectee = true;
    Visible = false;
    return true;
  }
  return false;
}

}  // namespace melo
