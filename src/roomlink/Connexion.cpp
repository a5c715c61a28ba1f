#include "roomlink/Connexion.h"

#include "app/Melorama.h"
#include "chat/LignesChat.h"
#include "support/Texte.h"

namespace melo {
namespace {

constexpr int kTentativesPseudo = 10;

// The nickname before the client's separator: the first p - 2 characters of
// the line, p being the position of its last colon; "" when it cannot be cut.
// Trailing blanks are removed: the client puts one before its two-character
// separator, and the nickname must match the microphone lines.
std::string PseudoDeLigne(const std::string& ligne) {
  size_t p = ligne.rfind(':');
  if (p == std::string::npos || p < 2) return "";
  return texte::TrimDroite(ligne.substr(0, p - 1));
}

}  // namespace

std::string Connexion::LigneDemarrage() const {
  return m_.PrefixeVersion + m_.VersionProgramme + texte::A(" lancé (*)");
}

ValeursControles Connexion::Controles() const {
  return {{"Connexionroom", LegendeBouton},
          {"Version", "Version " + m_.VersionProgramme},
          {"TexteStocke", "Le robot musical de votre salle"}};
}

void Connexion::Evenement(const Geste& g) {
  if (g.type == TypeGeste::Fermeture) m_.pf.dialogues.TermineProgramme();
  if (g.type == TypeGeste::Clic && g.controle == "Connexionroom") Connexionroom_Click();
}

void Connexion::Connexionroom_Click() {
  Visible = false;
  m_.attache.Visible = true;
  m_.pf.dialogues.MontreAttache();
  m_.attache.Visible = false;
  if (SalleConnectee) {
    Connexion_();
    return;
  }
  Visible = true;
  m_.Message(texte::A("Erreur !! Vous n'êtes pas dans une room !"));
  LegendeBouton = "Echec de la connexion";
  m_.pf.boucle.LaisserPasser();
  m_.pf.boucle.Attendre(2000);
  LegendeBouton = texte::A("Connexion à la salle");
  m_.pf.boucle.LaisserPasser();
}

void Connexion::Connexion_() {
  m_.biblio.Init();
  m_.minuteries.boucle->Demarre();
  Visible = false;

  std::string chat = m_.salle.LitTexteChat();
  m_.pf.boucle.Attendre(200);
  m_.chat.MarqueCommeVu(chat);

  PseudoTrouve = false;
  for (int essai = 0; essai < kTentativesPseudo && !PseudoTrouve; ++essai) {
    m_.salle.EnvoieLigne(LigneDemarrage());
    chat = m_.salle.LitTexteChat();
    m_.chat.MarqueCommeVu(chat);
    std::string l(DerniereLigneComplete(chat));
    if (!texte::Contient(l, "Melorama")) continue;
    PseudoRobot = PseudoDeLigne(l);
    PseudoTrouve = !PseudoRobot.empty();
  }

  SalleConnectee = PseudoTrouve;
  if (!SalleConnectee) {
    // Back to the start window, so that the operator can attach again.
    m_.minuteries.boucle->Arrete();
    Visible = true;
    LegendeBouton = texte::A("Connexion à la salle");
    m_.Message(texte::A("Le robot n'a pas trouvé son pseudo dans la salle. Vérifiez la salle et reconnectez-vous."),
               "Erreur !", Icone::Erreur);
    return;
  }
  if (texte::Contient(PseudoRobot, "(")) {
    size_t espace = PseudoRobot.find(' ');
    if (espace != std::string::npos) PseudoRobot = PseudoRobot.substr(0, espace);
  }
  m_.console.Visible = true;
  m_.console.Activation();
  m_.publication.tempoenvoifichier = 0;
  m_.pf.boucle.Attendre(500);
  m_.salle.EnvoieLigne("(*) Tapez $aide pour la liste des commandes (*)");
  m_.minuteries.timerplay->Demarre();
  m_.minuteries.envoifichiers->Demarre();
}

}  // namespace melo
