// The list upload against a scripted server that misbehaves: the data
// connection cut in the middle, STOR refused, garbage replies, replies slower
// than the client's limits. The failure is reported as for any refusal, the
// local list stays, and the bot answers the next request.
#include <gtest/gtest.h>

#include "Banc.h"
#include "fixtures/ServeurFtpScripte.h"
#include "support/Texte.h"

namespace melo::essai {
namespace {

using fixtures::ServeurFtpScripte;
using texte::A;

// The steps of a good server up to the upload, as each system's client takes
// them.
#ifdef _WIN32
// WinInet: a first connection that ends after the greeting (the client's
// check that the server greets), then greeting, USER, PASS, CWD to the list
// folder, TYPE, PASV.
constexpr int kConnexions = 2;
const std::string kJusquAuTransfert =
    "220 Bonjour\n331 Mot de passe\n230 Entrez\n250 Dossier\n200 Binaire\n227 Passif (@PASV@)\n";
#else
// libcurl: greeting, USER, PASS, PWD, the log-in's CWD to the root, CWD to
// the list folder, EPSV, TYPE.
constexpr int kConnexions = 1;
const std::string kJusquAuTransfert =
    "220 Bonjour\n331 Mot de passe\n230 Entrez\n257 \"/\"\n250 Racine\n250 Dossier\n229 Passif (|||@EPSV@|)\n"
    "200 Binaire\n";
#endif

struct CasPanne {
  const char* nom;
  std::string script;
  ServeurFtpScripte::Options options;
  std::vector<std::string> boites;  // before the final notice of failure
};

void PrintTo(const CasPanne& c, std::ostream* os) { *os << c.nom; }

class ServeurEnPanne : public ::testing::TestWithParam<CasPanne> {};

TEST_P(ServeurEnPanne, EchecSignaleEtBotDisponible) {
  const CasPanne& c = GetParam();
  Banc banc;
  // A list of a few hundred kilobytes, so that a cut connection cuts it.
  std::vector<std::string> titres;
  for (int i = 1; i <= 999; ++i) titres.push_back("Titre numero " + std::to_string(1000 + i) + std::string(200, 'x') + ".mp3");
  banc.Remplit({{"A - Essai", titres}});
  ServeurFtpScripte::Options options = c.options;
  options.connexions = kConnexions;
  ServeurFtpScripte serveur(c.script, options);
  banc.Definition(Banc::Texte("127.0.0.1:" + std::to_string(serveur.Port()), kUtilisateur, kMotDePasse, "http://listes.test/m", "listes"));
  banc.Pub().CreeEtEnvoieListeSurFtp();
  serveur.Attends();
  std::string commandes;
  for (const std::string& cmd : serveur.Commandes()) commandes += cmd + " | ";
  SCOPED_TRACE(commandes);

  std::vector<std::string> attendues = c.boites;
  attendues.push_back(A("La liste de musiques n'a pas été transmise au site, veuillez réessayer plus tard."));
  EXPECT_EQ(banc.dialogues.Textes(), attendues);
  EXPECT_EQ(banc.fenetres.lignes, std::vector<std::string>{A(":-( La liste n'a pas pu être transmise en ligne :-)")});
  EXPECT_FALSE(banc.Pub().ListePubliee);

  banc.fenetres.lignes.clear();
  banc.Bot().chat.traitecommande("$A1", "Zoe", "Zoe  : $A1");
  ASSERT_FALSE(banc.fenetres.lignes.empty());
  EXPECT_EQ(banc.fenetres.lignes.front().rfind(A("Demande bien enregistrée, Zoe"), 0), 0u);
}

const std::string kFermer = "\r\nClose Connection and Session?";
const std::vector<std::string> kDelaiDepasse = {"InternetConnect Err: 12002" + kFermer, "rcd Err: 6" + kFermer};
#ifdef _WIN32
const std::vector<std::string> kSansCode = {"InternetConnect Err: 12110" + kFermer, "rcd Err: 6" + kFermer};
#else
const std::vector<std::string> kSansCode = kDelaiDepasse;
#endif

INSTANTIATE_TEST_SUITE_P(
    Cas, ServeurEnPanne,
    ::testing::Values(
        // A failed upload has no box of its own: the notice of failure says it.
        CasPanne{"DonneesCoupees", kJusquAuTransfert + "150 Ouvert\n426 Connexion coupee\n", {2000, 0, true}, {}},
        CasPanne{"StorRefuse", kJusquAuTransfert + "553 Nom refuse\n", {2000, 0, false}, {}},
        // No reply code: libcurl waits for a real reply until its limit;
        // WinInet gives up at once with its own number.
        CasPanne{"Charabia", "Bonjour sans code\n\x01\x02\x03\n", {2000, 0, false}, kSansCode},
        CasPanne{"CodeInconnu", "220 Bonjour\n999 Quoi ?\n", {2000, 0, false},
                 {"InternetConnect Extd Err: 999 999 Quoi ?", "InternetConnect Err: 12003" + kFermer,
                  "rcd Err: 6" + kFermer}},
        // Each reply comes after the client's wait for it (2 s in the bench).
        CasPanne{"TropLent", kJusquAuTransfert, {4000, 2500, false}, kDelaiDepasse}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace melo::essai
