// Publication runs of a whole bot against a real local FTP server.
#include <gtest/gtest.h>

#include "Banc.h"
#include "support/Texte.h"

namespace melo::essai {
namespace {

namespace fs = std::filesystem;
using texte::A;

// Public address given in every definition; each expected link is kAdresse + "/" + the list's
// name.
const std::string kAdresse = "http://listes.test/m";
// Suffix of the error boxes that ask whether to close; those boxes are checked below to offer Yes
// and No.
const std::string kFermer = "\r\nClose Connection and Session?";

// Name of the list for a nickname at the bench's fixed moment; it is both the local and the server
// file name.
std::string NomListe(const std::string& pseudo) { return "musiques_" + pseudo + "_15-05-2011_14.30.txt"; }
std::string AvisEchec() { return A(":-( La liste n'a pas pu être transmise en ligne :-)"); }
// The final box of any failed upload.
std::string BoiteEchec() {
  return A("La liste de musiques n'a pas été transmise au site, veuillez réessayer plus tard.");
}
// The box shown when the definition cannot be used.
std::string BoiteDefinition() {
  return A("Erreur dans le fichier de définition du serveur de listes\nLa liste ne sera pas disponible");
}

// Gives each test a bench, the server path of a nickname's list and a small library.
class PublicationFtp : public ::testing::Test {
 protected:
  Banc banc;
  // Each test its own nickname, so that the shared server's files do not mix.
  void Pseudo(const std::string& p) { banc.Bot().connexion.PseudoRobot = p; }
  // The server copy sits in the "listes" folder under the shared server root.
  fs::path SurServeur(const std::string& pseudo) { return RacineServeur() / "listes" / NomListe(pseudo); }
  void Bibliotheque() { banc.Remplit({{"A - Essai", {"Un.mp3", "Deux.mp3", "Trois.mp3"}}}); }
};

// ---- Success ----

class PublicationReussie : public PublicationFtp, public ::testing::WithParamInterface<bool> {};

// Runs twice through LienEnSalle. When true, the link is posted in the room and the reply to
// $listetotale repeats it there. When false, the room is told to type $listetotale, and the reply
// goes privately to the person who asked.
TEST_P(PublicationReussie, FichierLienAvisEtListeTotale) {
  const bool enSalle = GetParam();
  const std::string pseudo = enSalle ? "Reussi1" : "Reussi2";
  Pseudo(pseudo);
  Bibliotheque();
  banc.DefinitionServeurReel();
  banc.Bot().reglages.LienEnSalle = enSalle;
  banc.Pub().CreeEtEnvoieListeSurFtp();

  const std::string lien = kAdresse + "/" + NomListe(pseudo);
  // The message streams boxes[0] only if the check fails, and then the list is not empty, so the
  // index stays in range.
  EXPECT_TRUE(banc.dialogues.boites.empty()) << banc.dialogues.boites[0].texte;
  EXPECT_TRUE(banc.Pub().ListePubliee);
  EXPECT_EQ(banc.Pub().LienListe, lien);
  const std::string local = LitFichier(banc.Dossier() / NomListe(pseudo));
  EXPECT_FALSE(local.empty());
  EXPECT_EQ(LitFichier(SurServeur(pseudo)), local);
  // After the run, the panel's top is back at its value at rest.
  EXPECT_EQ(std::stoi(ValeurDe(banc.Bot().console.Controles(), "Frame1", Propriete::Haut)), 8000);

  banc.Bot().chat.traitecommande("$listetotale", "Alice", "Alice: $listetotale");
  if (enSalle) {
    EXPECT_EQ(
        banc.fenetres.lignes,
        (std::vector<std::string>{A("(*) La liste vient d'être transmise en ligne, à l'adresse (*)") + "\r\n" + lien,
                                  A("La liste complète de mes musiques est disponible ici :") + "\r\n" + lien}));
  } else {
    EXPECT_EQ(banc.fenetres.lignes,
              (std::vector<std::string>{
                  A(" (*) La liste vient d'être transmise en ligne. Pour avoir le lien, tapez $listetotale (*)"),
                  "/msg Alice Lien vers la liste : " + lien}));
  }
}

INSTANTIATE_TEST_SUITE_P(LienEnSalle, PublicationReussie, ::testing::Bool());

// No library is loaded, so an empty list is published too.
TEST_F(PublicationFtp, DepartAutomatiqueAuTroisiemeTic) {
  Pseudo("Auto");
  banc.DefinitionServeurReel();
  banc.Bot().minuteries.envoifichiers->Demarre();
  // Two ticks of 1000 ms only count down: nothing is posted yet, and tempoenvoifichier is at 2.
  banc.boucle.Avance(2000);
  EXPECT_TRUE(banc.fenetres.lignes.empty());
  EXPECT_EQ(banc.Pub().tempoenvoifichier, 2);
  // The third tick runs the publication, sets the counter to 0 and stops the timer.
  banc.boucle.Avance(1000);
  EXPECT_TRUE(banc.Pub().ListePubliee);
  EXPECT_EQ(banc.fenetres.lignes.size(), 1u);
  EXPECT_TRUE(fs::exists(SurServeur("Auto")));
  EXPECT_EQ(banc.Pub().tempoenvoifichier, 0);
  EXPECT_FALSE(banc.Bot().minuteries.envoifichiers->Actif());
  EXPECT_EQ(std::stoi(ValeurDe(banc.Bot().console.Controles(), "Frame1", Propriete::Haut)), 8000);
  EXPECT_EQ(std::stoi(ValeurDe(banc.Bot().console.Controles(), "Controle", Propriete::Hauteur)), 8430);
  // Ten more seconds post nothing, because the stopped timer does not restart by itself.
  banc.boucle.Avance(10000);  // once per enabling
  EXPECT_EQ(banc.fenetres.lignes.size(), 1u);
}

TEST_F(PublicationFtp, DepartParLOperateur) {
  Pseudo("Operateur");
  Bibliotheque();
  banc.DefinitionServeurReel();
  banc.Pub().ListeFichiers_Click();
  // With no answer scripted, the question is accepted, so there are two boxes: the question and
  // the final notice.
  ASSERT_EQ(banc.dialogues.boites.size(), 2u);
  const Boite& question = banc.dialogues.boites[0];
  EXPECT_EQ(question.texte, A("Vous allez créer une liste de vos fichiers et la\ntransmettre sur le site lorvane pour "
                              "la mettre\nà disposition de tous les users de la room."));
  EXPECT_EQ(question.titre, A("Création liste"));
  EXPECT_EQ(question.icone, Icone::Information);
  EXPECT_EQ(question.boutons, Boutons::OkAnnuler);
  const Boite& fin = banc.dialogues.boites[1];
  EXPECT_EQ(fin.texte, A("La liste a été créée sur votre disque dur et transmise. Nom du fichier :") + "\n" +
                           (banc.Dossier() / NomListe("Operateur")).string());
  EXPECT_EQ(fin.titre, A("Fichier créé !"));
  EXPECT_EQ(fin.icone, Icone::Information);
  EXPECT_EQ(fin.boutons, Boutons::Ok);
  EXPECT_TRUE(fs::exists(SurServeur("Operateur")));
  EXPECT_EQ(std::stoi(ValeurDe(banc.Bot().console.Controles(), "Frame1", Propriete::Haut)), 8000);
  EXPECT_EQ(std::stoi(ValeurDe(banc.Bot().console.Controles(), "Controle", Propriete::Hauteur)), 8448);
  // The console leaves the top layer around each box.
  EXPECT_EQ(banc.fenetres.dessus, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PublicationFtp, OperateurAnnule) {
  Pseudo("Annule");
  banc.DefinitionServeurReel();
  // Cancel on the question ends the click: no second box, no local file, no upload and no room
  // line.
  banc.dialogues.reponses = {Reponse::Annuler};
  banc.Pub().ListeFichiers_Click();
  EXPECT_EQ(banc.dialogues.boites.size(), 1u);
  EXPECT_FALSE(fs::exists(banc.Dossier() / NomListe("Annule")));
  EXPECT_FALSE(fs::exists(SurServeur("Annule")));
  EXPECT_TRUE(banc.fenetres.lignes.empty());
  EXPECT_EQ(std::stoi(ValeurDe(banc.Bot().console.Controles(), "Controle", Propriete::Hauteur)), 8430);
}

TEST_F(PublicationFtp, OperateurEchecDeTransmission) {
  Pseudo("OperateurEchec");
  // With no definition, the local list is still written, and the last box names it as created but
  // not sent.
  banc.Pub().ListeFichiers_Click();  // no definition
  ASSERT_FALSE(banc.dialogues.boites.empty());
  EXPECT_EQ(banc.dialogues.boites.back().texte,
            A("La liste a été créée sur votre disque dur mais sa transmission a échoué. Nom du fichier :") + "\n" +
                (banc.Dossier() / NomListe("OperateurEchec")).string());
}

// ---- Failures ----

struct CasEchec {
  const char* nom;
  // Sets up the bench's definition or server for the case before the run.
  std::function<void(Banc&)> prepare;
  // The boxes expected before the final failure box that every case adds.
  std::vector<std::string> boites;
};

// Gives gtest the case's name for its messages.
void PrintTo(const CasEchec& c, std::ostream* os) { *os << c.nom; }

class PublicationEchouee : public PublicationFtp, public ::testing::WithParamInterface<CasEchec> {};

TEST_P(PublicationEchouee, BoitesAvisEtRienDePublie) {
  const CasEchec& c = GetParam();
  Pseudo(std::string("Echec") + c.nom);
  Bibliotheque();
  c.prepare(banc);
  // A link set beforehand, to show that a failed run leaves the previous link in place.
  banc.Pub().LienListe = "ancien lien";
  banc.Pub().CreeEtEnvoieListeSurFtp();

  std::vector<std::string> attendues = c.boites;
  attendues.push_back(BoiteEchec());
  EXPECT_EQ(banc.dialogues.Textes(), attendues);
  EXPECT_EQ(banc.fenetres.lignes, std::vector<std::string>{AvisEchec()});
  EXPECT_FALSE(banc.Pub().ListePubliee);
  EXPECT_EQ(banc.Pub().LienListe, "ancien lien");
  EXPECT_TRUE(fs::exists(banc.Dossier() / NomListe(std::string("Echec") + c.nom)));
  EXPECT_FALSE(fs::exists(SurServeur(std::string("Echec") + c.nom)));
  // The login must never appear in any box. Every box that asks to close the connection must offer
  // Yes and No.
  for (const Boite& b : banc.dialogues.boites) {
    EXPECT_FALSE(texte::Contient(b.texte, kMotDePasse));
    EXPECT_FALSE(texte::Contient(b.texte, kUtilisateur));
    if (texte::Contient(b.texte, "Close Connection")) {
      EXPECT_EQ(b.boutons, Boutons::OuiNon);
    }
  }
}

std::string Hote(int port) { return "127.0.0.1:" + std::to_string(port); }

INSTANTIATE_TEST_SUITE_P(
    Cas, PublicationEchouee,
    ::testing::Values(
        CasEchec{"SansDefinition",
                 [](Banc&) {},
                 {BoiteDefinition(), "InternetConnect Err: 12005" + kFermer, "Please enter the directory to CD"}},
        CasEchec{"MauvaisMotDePasse",
                 [](Banc& b) {
                   // A real server with a wrong password: the server's 530 reply is shown,
                   // followed by the generic errors.
                   b.Definition(Banc::Texte(Hote(ServeurReel().Port()), kUtilisateur, "faux", kAdresse, "listes"));
                 },
                 {"InternetConnect Extd Err: 530 530 Authentication failed.", "InternetConnect Err: 12003" + kFermer,
                  "rcd Err: 6" + kFermer}},
        CasEchec{"MotDePasseVide",  // passes the definition check; the server refuses it
                 [](Banc& b) {
                   b.Definition(Banc::Texte(Hote(ServeurReel().Port()), kUtilisateur, "", kAdresse, "listes"));
                 },
                 {"InternetConnect Extd Err: 530 530 Authentication failed.", "InternetConnect Err: 12003" + kFermer,
                  "rcd Err: 6" + kFermer}},
        CasEchec{"RepertoireInconnu",
                 [](Banc& b) { b.DefinitionServeurReel("absent"); },
                 {"rcd Extd Err: 550 550 No such file or directory.", "rcd Err: 12003" + kFermer}},
        CasEchec{"ServeurArrete",
                 [](Banc& b) { b.Definition(Banc::Texte(Hote(PortFerme()), "u", "p", kAdresse, "listes")); },
                 {"InternetConnect Err: 12029" + kFermer, "rcd Err: 6" + kFermer}},
        CasEchec{"ServeurMuet",
                 [](Banc& b) { b.Definition(Banc::Texte(Hote(ServeurMuet().Port()), "u", "p", kAdresse, "listes")); },
                 {"InternetConnect Err: 12002" + kFermer, "rcd Err: 6" + kFermer}}),
    [](const auto& i) { return std::string(i.param.nom); });

// A directory stands where the list would be written, so the write fails and nothing reaches the
// server.
TEST_F(PublicationFtp, ListeImpossibleAEcrire) {
  Pseudo("Ecriture");
  banc.DefinitionServeurReel();
  fs::create_directories(banc.Dossier() / NomListe("Ecriture") / "bloque");
  banc.Pub().ListeFichiers_Click();
  std::vector<std::string> textes = banc.dialogues.Textes();
  ASSERT_EQ(textes.size(), 3u);  // question, write failure, upload failure; no "Fichier créé !"
  EXPECT_EQ(banc.dialogues.boites[1].titre, "Erreur !");
  EXPECT_EQ(textes[2], BoiteEchec());
  EXPECT_EQ(banc.fenetres.lignes, std::vector<std::string>{AvisEchec()});
  EXPECT_FALSE(banc.Pub().ListePubliee);
  EXPECT_FALSE(fs::exists(SurServeur("Ecriture")));
  EXPECT_EQ(std::stoi(ValeurDe(banc.Bot().console.Controles(), "Frame1", Propriete::Haut)), 8000);
}

// A server that echoes the login in its refusal: the box shows the reply
// without it.
TEST(PublicationSecrets, ReponseDuServeurSansIdentifiants) {
  // Every step fails, and the reply repeats the user name and the password.
  class FtpBavard : public ClientFtp {
   public:
    bool Ouvre() override { return true; }
    bool Connecte(const std::string&, int, const std::string&, const std::string&) override { return false; }
    bool ChangeRepertoire(const std::string&) override { return false; }
    bool Envoie(const std::string&, const std::string&) override { return false; }
    long DerniereErreur() const override { return erreur_ftp::kReponseServeur; }
    std::string DerniereReponse() const override { return "530 User lecteur, password 'mot secret' refused"; }
    long CodeDerniereReponse() const override { return 530; }
    void Ferme() override {}
  } bavard;
  // The bench uses this client in place of a real FTP one.
  Banc banc(&bavard);
  banc.Definition(Banc::Texte("h", "lecteur", "mot secret", kAdresse, "listes"));
  banc.Bot().publication.CreeEtEnvoieListeSurFtp();
  ASSERT_FALSE(banc.dialogues.boites.empty());
  // Both the user name and the password are replaced by ****, while the rest of the reply is kept.
  EXPECT_EQ(banc.dialogues.boites[0].texte, "InternetConnect Extd Err: 530 530 User ****, password '****' refused");
}

// ---- The definition ----

TEST_F(PublicationFtp, DefinitionLueAChaqueExecution) {
  // A missing folder first, then a correct one. The second run succeeds, which shows that the
  // definition is read again at each run and not kept from the first.
  Pseudo("Relue");
  banc.DefinitionServeurReel("absent");
  banc.Pub().CreeEtEnvoieListeSurFtp();
  EXPECT_FALSE(banc.Pub().ListePubliee);
  banc.dialogues.boites.clear();
  banc.DefinitionServeurReel("listes");
  banc.Pub().CreeEtEnvoieListeSurFtp();
  EXPECT_TRUE(banc.Pub().ListePubliee);
  EXPECT_TRUE(banc.dialogues.boites.empty());
}

TEST_F(PublicationFtp, TraiteCheminFTP) {
  Publication& p = banc.Pub();
  struct Cas {
    std::string hote;
    std::string serveur;
    int port;
  };
  for (const Cas& c : {Cas{"ftp.exemple.fr", "ftp.exemple.fr", 21}, Cas{"ftp.exemple.fr:2121", "ftp.exemple.fr", 2121},
                       Cas{"[::1]:2121", "[::1]", 2121}, Cas{"[::1]", "[::1]", 21}, Cas{"::1", "::1", 21}}) {
    // A port after the host, including after a bracketed IPv6 address, is split off. A bare "::1"
    // is not split, and the port then defaults to 21. Text after the fifth field is ignored, and
    // an empty password is accepted.
    ASSERT_TRUE(p.TraiteCheminFTP(Banc::Texte(c.hote, "moi", "", "http://a/", "d/e") + "#en trop"));
    EXPECT_EQ(p.ServeurListes, c.serveur);
    EXPECT_EQ(p.PortListes, c.port);
    EXPECT_EQ(p.UtilisateurListes, "moi");
    EXPECT_EQ(p.MotPasseListes, "");
    EXPECT_EQ(p.AdresseListes, "http://a/");
    EXPECT_EQ(p.RepertoireListes, "d/e");
  }
  // The marker is removed wherever it stands.
  std::string def = Banc::Texte("h", "u", "p", "adr", "rep");
  // The marker is placed inside the definition and at both ends; every copy is removed before the
  // fields are read.
  def.insert(10, "FTPCHEM");
  ASSERT_TRUE(p.TraiteCheminFTP("FTPCHEM" + def + "FTPCHEM"));
  EXPECT_EQ(p.ServeurListes, "h");
  EXPECT_EQ(p.RepertoireListes, "rep");

  // Fewer than five fields: refused, nothing changes.
  EXPECT_FALSE(p.TraiteCheminFTP(Banc::Texte("autre", "x", "y", "z", "w").substr(0, 150)));
  EXPECT_FALSE(p.TraiteCheminFTP("a#b#c#d"));
  ASSERT_EQ(banc.dialogues.boites.size(), 2u);
  EXPECT_EQ(banc.dialogues.boites[0].titre, "Erreur !");
  EXPECT_EQ(p.ServeurListes, "h");
  EXPECT_EQ(p.UtilisateurListes, "u");
  EXPECT_EQ(p.MotPasseListes, "p");
  EXPECT_EQ(p.AdresseListes, "adr");
  EXPECT_EQ(p.RepertoireListes, "rep");
}

// ---- One run at a time ----

TEST_F(PublicationFtp, UneSeuleExecutionALaFois) {
  Pseudo("Seule");
  banc.Bot().minuteries.envoifichiers->Demarre();
  // With the counter at 2, the next tick of the timer starts a run.
  banc.Pub().tempoenvoifichier = 2;
  int tempo = -1;
  // While the first box of the automatic run is open: the panel shows, and
  // neither the menu nor the timer starts another run.
  int panneau = 0, hauteur = 0;
  // Runs while the run's first box is open, when the panel is shown with its top at 120. The menu
  // click and a timer tick made at that moment must not start a second run.
  banc.dialogues.pendant = [&] {
    panneau = std::stoi(ValeurDe(banc.Bot().console.Controles(), "Frame1", Propriete::Haut));
    hauteur = std::stoi(ValeurDe(banc.Bot().console.Controles(), "Controle", Propriete::Hauteur));
    banc.Pub().ListeFichiers_Click();
    banc.Pub().envoifichiers_Timer();
    tempo = banc.Pub().tempoenvoifichier;
  };
  banc.boucle.Avance(1000);
  EXPECT_EQ(panneau, 120);
  EXPECT_EQ(hauteur, 6000);
  EXPECT_EQ(tempo, 0);
  // Exactly one run's four boxes appear, so neither call made during the run added a run.
  EXPECT_EQ(banc.dialogues.Textes(),
            (std::vector<std::string>{BoiteDefinition(), "InternetConnect Err: 12005" + kFermer,
                                      "Please enter the directory to CD", BoiteEchec()}));
  EXPECT_EQ(banc.fenetres.lignes, std::vector<std::string>{AvisEchec()});
  // Once the boxes are closed, no run is still marked as in progress.
  EXPECT_FALSE(banc.Pub().EnCours());
}

}  // namespace
}  // namespace melo::essai
