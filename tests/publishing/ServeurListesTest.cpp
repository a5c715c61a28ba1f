// The window "Serveur de listes": the definition typed in clear, tried
// against real servers without uploading, stored encrypted as
// melorama-chiffre would, the password never shown back nor written in clear.
#include <gtest/gtest.h>

#include "Banc.h"
#include "app/Profil.h"
#include "support/CryptText.h"

namespace melo::essai {
namespace {

using texte::A;

void Tape(ServeurListes& s, const char* boite, const std::string& utf8) {
  s.Evenement(Geste{TypeGeste::Saisie, boite, utf8});
}

void Remplit(ServeurListes& s, const std::string& serveur, const std::string& motDePasse,
             const std::string& repertoire = "listes", const std::string& adresse = "http://listes.test/m") {
  Tape(s, "txtServeur", serveur);
  Tape(s, "txtUtilisateur", kUtilisateur);
  Tape(s, "txtMotDePasse", motDePasse);
  Tape(s, "txtAdresse", adresse);
  Tape(s, "txtRepertoire", repertoire);
}

std::string Valeur(const Fenetre& f, const std::string& controle) {
  for (const ValeurControle& v : f.Controles())
    if (NomComplet(v) == controle) return v.valeur;
  return "?";
}

struct CasEssai {
  const char* nom;
  std::function<std::string()> serveur;  // host[:port]
  std::string motDePasse, repertoire;
  std::vector<std::string> attendus;  // in the result, in this order
};

void PrintTo(const CasEssai& c, std::ostream* os) { *os << c.nom; }

class Essai : public ::testing::TestWithParam<CasEssai> {};

// "Tester" says what worked and which step failed, with the server's reply,
// and uploads nothing.
TEST_P(Essai, DitCeQuiAMarcheEtCeQuiAEchoue) {
  const CasEssai& c = GetParam();
  Banc banc;
  ServeurListes& s = banc.Bot().serveurListes;
  s.Ouverture();
  Remplit(s, c.serveur(), c.motDePasse, c.repertoire);
  s.cmdTester_Click();
  size_t depuis = 0;
  for (const std::string& a : c.attendus) {
    const size_t p = s.lblResultat.find(A(a), depuis);
    EXPECT_NE(p, std::string::npos) << a << "\nin: " << texte::VersUtf8(s.lblResultat);
    if (p != std::string::npos) depuis = p;
  }
  EXPECT_EQ(s.lblResultat.find(kMotDePasse), std::string::npos);
  EXPECT_TRUE(banc.dialogues.boites.empty());
  EXPECT_FALSE(std::filesystem::exists(RacineServeur() / c.repertoire / "musiques"));
  EXPECT_TRUE(s.Visible);
}

std::string Reel() { return "127.0.0.1:" + std::to_string(ServeurReel().Port()); }

INSTANTIATE_TEST_SUITE_P(
    ServeurListes, Essai,
    ::testing::Values(
        CasEssai{"pret", Reel, kMotDePasse, "listes",
                 {"identification sur 127.0.0.1:", "réussies", "Dossier « listes » : trouvé", "rien n'a été envoyé"}},
        CasEssai{"identification_refusee", Reel, "mauvais", "listes",
                 {"Connexion et identification sur 127.0.0.1:", "échec"}},
        CasEssai{"dossier_absent", Reel, kMotDePasse, "nulle-part",
                 {"réussies", "Accès au dossier « nulle-part » : échec", "Réponse du serveur : 550"}},
        CasEssai{"personne_n_ecoute", [] { return "127.0.0.1:" + std::to_string(PortFerme()); }, kMotDePasse, "listes",
                 {"échec (personne ne répond à cette adresse et ce port)"}},
        CasEssai{"nom_inconnu", [] { return std::string("hote-inconnu.invalid"); }, kMotDePasse, "listes",
                 {"échec (nom d'hôte inconnu)"}}),
    [](const auto& i) { return std::string(i.param.nom); });

// Fields the definition cannot hold are refused with the reason, nothing written.
TEST(ServeurListes, RefuseCeQueLaDefinitionNePeutPasTenir) {
  struct Cas {
    std::string serveur, adresse, repertoire, raison;
  };
  const std::vector<Cas> cas = {
      {"ftp.exemple.fr", "http://exemple.fr/a#b", "listes", "ni « # » ni « FTPCHEM »"},
      {"ftp.exemple.fr", "http://exemple.fr", "lis#tes", "ni « # » ni « FTPCHEM »"},
      {"ftp.exemple.fr", "http://exemple.fr/FTPCHEM", "listes", "ni « # » ni « FTPCHEM »"},
      {"ftp.exemple.fr:99999", "http://exemple.fr", "listes", "suivi si besoin de :PORT"},
      {"user@ftp.exemple.fr", "http://exemple.fr", "listes", "un nom d'hôte ou une adresse IP"},
      {"", "http://exemple.fr", "listes", "un nom d'hôte ou une adresse IP"},
      {"ftp.exemple.fr", "", "listes", "Indiquez l'adresse publique"},
  };
  for (const Cas& c : cas) {
    Banc banc;
    ServeurListes& s = banc.Bot().serveurListes;
    s.Ouverture();
    Remplit(s, c.serveur, "secret", c.repertoire, c.adresse);
    s.cmdEnregistrer_Click();
    EXPECT_NE(s.lblResultat.find(A(c.raison)), std::string::npos) << c.serveur << " " << c.adresse << " " << c.repertoire;
    EXPECT_TRUE(s.Visible);
    EXPECT_EQ(LitIni("Parametres", "DefinitionListes", banc.Bot().FichierIni()), "");
  }
}

// Saved as melorama-chiffre writes it, read back by the next publication;
// an empty password box keeps the stored password, which is never shown.
TEST(ServeurListes, EnregistreChiffreEtGardeLeMotDePasse) {
  Banc banc;
  Melorama& m = banc.Bot();
  ServeurListes& s = m.serveurListes;
  s.Ouverture();
  Remplit(s, "ftp.exemple.fr:2121", "m\xc3\xa9t \"#\" &<x>", "/pub/listes", "http://exemple.fr/listes/");
  EXPECT_EQ(Valeur(s, "txtMotDePasse"), "");
  s.cmdEnregistrer_Click();
  EXPECT_FALSE(s.Visible);
  const std::string def = LitIni("Parametres", "DefinitionListes", m.FichierIni());
  EXPECT_EQ(def.find("ftp.exemple.fr"), std::string::npos);  // nothing in clear but the public fields
  EXPECT_EQ(def.substr(def.find('#') + 1, 64).size(), 64u);
  ASSERT_TRUE(m.publication.TraiteCheminFTP(def));
  EXPECT_EQ(m.publication.ServeurListes, "ftp.exemple.fr");
  EXPECT_EQ(m.publication.PortListes, 2121);
  EXPECT_EQ(m.publication.UtilisateurListes, kUtilisateur);
  EXPECT_EQ(m.publication.MotPasseListes, "m\xe9t \"#\" &<x>");
  EXPECT_EQ(m.publication.AdresseListes, "http://exemple.fr/listes");
  EXPECT_EQ(m.publication.RepertoireListes, "/pub/listes");
  EXPECT_EQ(DechiffreValeur(def.substr(0, def.find('#')), m.PhraseCle), "ftp.exemple.fr:2121");

  // Opened again: the fields come back, the password does not; saved with
  // the box left empty, the stored password stays.
  s.Ouverture();
  EXPECT_EQ(s.txtServeur.ansi, "ftp.exemple.fr:2121");
  EXPECT_EQ(s.txtUtilisateur.ansi, kUtilisateur);
  for (const ValeurControle& v : s.Controles()) EXPECT_EQ(v.valeur.find("m\xe9t"), std::string::npos) << NomComplet(v);
  Tape(s, "txtRepertoire", "autres");
  s.cmdEnregistrer_Click();
  ASSERT_TRUE(m.publication.TraiteCheminFTP(LitIni("Parametres", "DefinitionListes", m.FichierIni())));
  EXPECT_EQ(m.publication.MotPasseListes, "m\xe9t \"#\" &<x>");
  EXPECT_EQ(m.publication.RepertoireListes, "autres");
}

}  // namespace
}  // namespace melo::essai
