/*
 * Backs the list-server window. Ouverture fills the boxes from the DefinitionListes line through
 * Publication::TraiteCheminFTP. Lit checks the boxes and gathers them into a Definition, which
 * both buttons use: Tester runs the open, connect and change-directory steps on the shared
 * ClientFtp and reports in lblResultat, and Enregistrer writes the line back. The stored password
 * is kept only in motDePasseStocke_, from opening to Ferme, and stands in for an empty password
 * box.
 */
#include "publishing/ServeurListes.h"

#include "app/Melorama.h"
#include "app/Profil.h"
#include "library/Bibliotheque.h"
#include "publishing/ClientFtp.h"
#include "support/CryptText.h"
#include "support/Texte.h"

namespace melo {
namespace {

using texte::A;
constexpr const char* kParametres = "Parametres";
constexpr const char* kCle = "DefinitionListes";
constexpr const char* kCrLf = "\r\n";

// What the definition's reader would not give back as written.
bool Separable(const std::string& t) {
  // '#' and "FTPCHEM" split the definition into fields, and a CR or LF would break the ini line,
  // so a value holding any of them would come back cut.
  return t.find('#') != std::string::npos || texte::Contient(t, "FTPCHEM") ||
         t.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

bool CoupeHotePort(const std::string& texte, std::string& hote, int& port) {
  // The host and port are split first and judged after: "x:0" splits, but is refused because the
  // port is below 1.
  SepareHotePort(texte, hote, port);
  return port >= 1 && port <= 65535 && HoteFtpValide(hote);
}

ValeursControles ServeurListes::Controles() const {
  // The password box is only ever emptied, never filled.
  return {{"txtServeur", txtServeur.ansi},   {"txtUtilisateur", txtUtilisateur.ansi}, {"txtMotDePasse", ""},
          {"txtAdresse", txtAdresse.ansi},   {"txtRepertoire", txtRepertoire.ansi},   {"lblResultat", lblResultat}};
}

void ServeurListes::Evenement(const Geste& g) {
  const std::string& c = g.controle;
  if (g.type == TypeGeste::Fermeture) return Fermeture();
  if (g.type == TypeGeste::Saisie) {
    // Maps each edit box's control name to its member. A Saisie on any other control changes
    // nothing.
    static constexpr std::pair<const char*, TexteSaisi ServeurListes::*> kBoites[] = {
        {"txtServeur", &ServeurListes::txtServeur},   {"txtUtilisateur", &ServeurListes::txtUtilisateur},
        {"txtMotDePasse", &ServeurListes::txtMotDePasse}, {"txtAdresse", &ServeurListes::txtAdresse},
        {"txtRepertoire", &ServeurListes::txtRepertoire}};
    // Shown back at the next change, as the other editors do.
    for (const auto& [nom, boite] : kBoites)
      if (c == nom) (this->*boite).Fixe(g.texte);
    return;
  }
  // Gestures other than Fermeture, Saisie and Clic are ignored.
  if (g.type != TypeGeste::Clic) return;
  if (c == "cmdTester") cmdTester_Click();
  else if (c == "cmdEnregistrer") cmdEnregistrer_Click();
  else if (c == "cmdAnnuler") cmdAnnuler_Click();
}

void ServeurListes::Actualise() { m_.pf.dialogues.ActualiseFenetre(*this); }

void ServeurListes::Ouverture() {
  // When the window is already open, it is only brought to the front, so edits typed but not saved
  // survive.
  if (Visible) return m_.pf.dialogues.MontreFenetre(*this);
  // The boxes are emptied first, so a missing or unreadable definition shows empty boxes rather
  // than old values.
  for (TexteSaisi* t : {&txtServeur, &txtUtilisateur, &txtMotDePasse, &txtAdresse, &txtRepertoire}) t->Vide();
  lblResultat.clear();
  motDePasseStocke_.clear();
  Publication& p = m_.publication;
  const std::string definition = LitIni(kParametres, kCle, m_.FichierIni());
  // As a side effect, TraiteCheminFTP also loads the publication's own server fields from the ini
  // line.
  if (!definition.empty() && p.TraiteCheminFTP(definition)) {
    // The port is shown only when it is not the default: 2121 gives "host:2121", and 21 gives
    // "host".
    txtServeur.ansi = p.ServeurListes + (p.PortListes == ClientFtp::kPortFtp ? "" : ":" + texte::Dec(p.PortListes));
    txtUtilisateur.ansi = p.UtilisateurListes;
    txtAdresse.ansi = p.AdresseListes;
    txtRepertoire.ansi = p.RepertoireListes;
    // The password is kept aside and never put back in a box.
    motDePasseStocke_ = p.MotPasseListes;
  }
  Visible = true;
  m_.pf.dialogues.MontreFenetre(*this);
}

bool ServeurListes::Lit(Definition& d) {
  auto refuse = [this](const std::string& pourquoi) {
    lblResultat = pourquoi;
    Actualise();
    return false;
  };
  const std::string serveur = texte::Trim(txtServeur.ansi);
  if (!CoupeHotePort(serveur, d.hote, d.port))
    return refuse(A("Le serveur doit être un nom d'hôte ou une adresse IP, suivi si besoin de :PORT (1 à 65535)."));
  d.utilisateur = txtUtilisateur.ansi;
  if (d.utilisateur.empty()) return refuse(A("Indiquez l'utilisateur du serveur."));
  // An empty box means the stored password, so this window cannot store an empty password over an
  // existing one.
  d.motDePasse = txtMotDePasse.ansi.empty() ? motDePasseStocke_ : txtMotDePasse.ansi;
  d.adresse = texte::Trim(txtAdresse.ansi);
  while (!d.adresse.empty() && d.adresse.back() == '/') d.adresse.pop_back();
  d.repertoire = texte::Trim(txtRepertoire.ansi);
  if (d.adresse.empty() || d.repertoire.empty())
    return refuse(A("Indiquez l'adresse publique et le dossier du serveur."));
  if (Separable(d.adresse) || Separable(d.repertoire))
    return refuse(A("L'adresse publique et le dossier ne peuvent contenir ni « # » ni « FTPCHEM » : "
                    "ils séparent les champs de la définition."));
  // Checked last, so the field-specific reasons above are shown first.
  for (TexteSaisi* t : {&txtServeur, &txtUtilisateur, &txtMotDePasse, &txtAdresse, &txtRepertoire})
    if (t->remplace) return refuse(A("Un caractère tapé n'existe pas dans le jeu de caractères du programme (?)."));
  return true;
}

// A reply as shown: the user name and the password replaced by ****.
std::string ServeurListes::Masque(std::string t, const Definition& d) const {
  // Every occurrence is replaced. Empty values are skipped.
  for (const std::string* s : {&d.utilisateur, &d.motDePasse})
    if (!s->empty()) t = texte::Remplace(t, *s, "****");
  return t;
}

std::string ServeurListes::Echec(const std::string& etape, const Definition& d) const {
  ClientFtp& ftp = m_.pf.ftp;
  // This is the error of the client step that just failed. The known cases add a plain reason, and
  // the number is appended in all cases.
  const long e = ftp.DerniereErreur();
  std::string r = etape + A(" : échec");
  switch (e) {
    case erreur_ftp::kNomInconnu: r += A(" (nom d'hôte inconnu)"); break;
    case erreur_ftp::kConnexionImpossible: r += A(" (personne ne répond à cette adresse et ce port)"); break;
    case erreur_ftp::kDelaiDepasse: r += A(" (le serveur n'a pas répondu à temps)"); break;
    case erreur_ftp::kConnexionInterrompue: r += A(" (connexion interrompue)"); break;
    default: break;
  }
  r += A(", erreur ") + texte::Dec(e) + ".";
  // The server's reply may echo the user name or the password, hence the mask.
  if (!ftp.DerniereReponse().empty()) r += kCrLf + A("Réponse du serveur : ") + Masque(ftp.DerniereReponse(), d);
  return r;
}

// Connects, logs in and changes to the folder, uploading nothing.
void ServeurListes::cmdTester_Click() {
  Definition d;
  if (!Lit(d)) return;
  lblResultat = A("Essai en cours...");
  Actualise();
  // Refreshed before the blocking network calls, so "Essai en cours..." is seen while they wait.
  m_.pf.boucle.Rafraichit();
  ClientFtp& ftp = m_.pf.ftp;
  const std::string ou = d.hote + ":" + texte::Dec(d.port);
  // Each step runs only after the previous one succeeded, and the message names the first step
  // that failed.
  if (!ftp.Ouvre()) {
    lblResultat = Echec(A("Ouverture de la session Internet"), d);
  } else if (!ftp.Connecte(d.hote, d.port, d.utilisateur, d.motDePasse)) {
    lblResultat = Echec(A("Connexion et identification sur ") + ou, d);
  } else if (!ftp.ChangeRepertoire(d.repertoire)) {
    lblResultat = A("Connexion et identification sur ") + ou + A(" : réussies.") + kCrLf +
                  Echec(A("Accès au dossier « ") + d.repertoire + A(" »"), d);
  } else {
    lblResultat = A("Connexion et identification sur ") + ou + A(" : réussies.") + kCrLf + A("Dossier « ") +
                  d.repertoire + A(" » : trouvé.") + kCrLf + A("Le serveur est prêt ; rien n'a été envoyé.");
  }
  // Runs on every path, so no session stays open after a test.
  ftp.Ferme();
  Actualise();
}

// Encrypts the three first fields with the pass phrase in force, as
// melorama-chiffre does, and rewrites the line; the next publication uses it.
void ServeurListes::cmdEnregistrer_Click() {
  Definition d;
  if (!Lit(d)) return;
  const std::string hote = texte::Trim(txtServeur.ansi);
  // The host is taken from the box as typed, with its ":PORT", not rebuilt from d.
  const std::string definition = ChiffreValeur(hote, m_.PhraseCle) + "#" + ChiffreValeur(d.utilisateur, m_.PhraseCle) +
                                 "#" + ChiffreValeur(d.motDePasse, m_.PhraseCle) + "#" + d.adresse + "#" + d.repertoire;
  // The ini line holds the key, '=' and the value, hence the extra 1.
  if (definition.size() + std::string(kCle).size() + 1 > kLongueurLigneMax) {
    lblResultat = A("La définition serait trop longue pour melorama.ini : raccourcissez les champs.");
    return Actualise();
  }
  // On a write failure, the window stays open with its fields, so the user can retry.
  if (!EcritIni(kParametres, kCle, definition, m_.FichierIni())) {
    m_.Message(A("Impossible d'écrire ") + NomAffiche(m_.FichierIni().string()) +
                   A(" : la définition n'est pas enregistrée."),
               "Erreur !", Icone::Erreur);
    return;
  }
  Ferme();
}

void ServeurListes::Ferme() {
  // Both copies of the password are dropped each time the window closes.
  txtMotDePasse.Vide();
  motDePasseStocke_.clear();
  Visible = false;
  m_.pf.dialogues.FermeFenetre(*this);
}

}  // namespace melo
