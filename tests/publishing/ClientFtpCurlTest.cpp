// The system's FTP client (libcurl, WinInet on Windows) against a real local FTP server.
#include <gtest/gtest.h>

#include <fstream>

#include "Banc.h"

namespace melo::essai {
namespace {

namespace fs = std::filesystem;
using namespace erreur_ftp;

// Each test gets a new client with short waits and its own temporary folder for the files it
// uploads.
class ClientCurl : public ::testing::Test {
 protected:
  ClientFtpSysteme ftp{DelaisCourts()};
  DossierTemporaire local;

  bool Connecte(const std::string& mdp = kMotDePasse) {
    return ftp.Ouvre() && ftp.Connecte("127.0.0.1", ServeurReel().Port(), kUtilisateur, mdp);
  }
  // Each call overwrites envoi.bin, so the latest content is always the one uploaded.
  std::string Fichier(const std::string& contenu) {
    fs::path p = local.Chemin() / "envoi.bin";
    std::ofstream(p, std::ios::binary) << contenu;
    return p.string();
  }
};

TEST_F(ClientCurl, EnvoiBinaireIdentiqueDansLeRepertoire) {
  std::string contenu;
  // Every byte value plus stray CR and LF, so any newline translation or stop at a zero byte shows
  // up as a mismatch.
  for (int i = 0; i < 256; ++i) contenu += static_cast<char>(i);
  contenu += "\r\nfin\n\r";
  fs::create_directories(RacineServeur() / "listes" / "sous dossier");
  ASSERT_TRUE(Connecte());
  ASSERT_TRUE(ftp.ChangeRepertoire("listes"));
  ASSERT_TRUE(ftp.ChangeRepertoire("sous dossier"));
#ifdef _WIN32
  const std::string nom = "liste #1.txt";  // WinInet sends names in the system's code page
#else
  // A space, a non-ASCII letter, '#' and '?' must reach the server unchanged.
  const std::string nom = "liste été #1?.txt";
#endif
  // On failure the error number and server reply are printed.
  ASSERT_TRUE(ftp.Envoie(Fichier(contenu), nom)) << ftp.DerniereErreur() << " " << ftp.DerniereReponse();
  EXPECT_EQ(LitFichier(RacineServeur() / "listes" / "sous dossier" / nom), contenu);

  // The leading slash is taken from the login root, which leaves the nested folder.
  ASSERT_TRUE(ftp.ChangeRepertoire("/listes"));  // absolute
  ASSERT_TRUE(ftp.Envoie(Fichier("deux"), "b.txt"));
  EXPECT_EQ(LitFichier(RacineServeur() / "listes" / "b.txt"), "deux");
  ftp.Ferme();
}

TEST_F(ClientCurl, EnvoiDansLeRepertoireDeConnexion) {
  ASSERT_TRUE(Connecte());
  // Without ChangeRepertoire the file lands in the server root.
  ASSERT_TRUE(ftp.Envoie(Fichier("racine"), "racine.txt"));
  EXPECT_EQ(LitFichier(RacineServeur() / "racine.txt"), "racine");
}

struct CasErreur {
  const char* nom;
  // Besides the client, the step receives the path of an existing local file. Code 0 and an empty
  // reply are expected when no server answer is involved.
  std::function<bool(ClientFtpSysteme&, const std::string&)> etape;  // false expected
  long erreur;
  long code;
  const char* reponse;
};

// Lets gtest print a case by its name.
void PrintTo(const CasErreur& c, std::ostream* os) { *os << c.nom; }

class ClientCurlErreurs : public ClientCurl, public ::testing::WithParamInterface<CasErreur> {};

TEST_P(ClientCurlErreurs, NumeroEtReponse) {
  const CasErreur& c = GetParam();
  // After the failing step, the error number, reply code and reply text are checked together.
  EXPECT_FALSE(c.etape(ftp, Fichier("x")));
  EXPECT_EQ(ftp.DerniereErreur(), c.erreur);
  EXPECT_EQ(ftp.CodeDerniereReponse(), c.code);
  EXPECT_EQ(ftp.DerniereReponse(), c.reponse);
}

// Free functions, so the capture-less lambdas below can call them.
bool Ouvert(ClientFtpSysteme& f) { return f.Ouvre(); }
bool Connecte(ClientFtpSysteme& f, const char* mdp = kMotDePasse) {
  return f.Ouvre() && f.Connecte("127.0.0.1", ServeurReel().Port(), kUtilisateur, mdp);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ClientCurlErreurs,
    ::testing::Values(
        CasErreur{"SansSession",
                  [](ClientFtpSysteme& f, const std::string&) { return f.Connecte("127.0.0.1", 21, "u", "p"); },
                  kPoigneeInvalide, 0, ""},
        CasErreur{"MauvaisMotDePasse", [](ClientFtpSysteme& f, const std::string&) { return Connecte(f, "faux"); },
                  kReponseServeur, 530, "530 Authentication failed."},
        CasErreur{"HoteInvalide",
                  [](ClientFtpSysteme& f, const std::string&) { return Ouvert(f) && f.Connecte("a@b/c", 21, "u", "p"); },
                  kAdresseInvalide, 0, ""},
        CasErreur{"HoteVide",
                  [](ClientFtpSysteme& f, const std::string&) { return Ouvert(f) && f.Connecte("", 21, "", ""); },
                  kAdresseInvalide, 0, ""},
        CasErreur{"ServeurArrete",
                  [](ClientFtpSysteme& f, const std::string&) {
                    // Nothing listens on that port, so the connection is refused.
                    return Ouvert(f) && f.Connecte("127.0.0.1", PortFerme(), "u", "p");
                  },
                  kConnexionImpossible, 0, ""},
        CasErreur{"ServeurMuet",
                  [](ClientFtpSysteme& f, const std::string&) {
                    // The server accepts but never sends a greeting, so the short waits run out.
                    return Ouvert(f) && f.Connecte("127.0.0.1", ServeurMuet().Port(), "u", "p");
                  },
                  kDelaiDepasse, 0, ""},
        CasErreur{"RepertoireInconnu",
                  [](ClientFtpSysteme& f, const std::string&) { return Connecte(f) && f.ChangeRepertoire("absent"); },
                  kReponseServeur, 550, "550 No such file or directory."},
        CasErreur{"RepertoireSansConnexion",
                  [](ClientFtpSysteme& f, const std::string&) { return Ouvert(f) && f.ChangeRepertoire("listes"); },
                  kPoigneeInvalide, 0, ""},
        CasErreur{
            "FichierLocalAbsent",
            [](ClientFtpSysteme& f, const std::string& p) { return Connecte(f) && f.Envoie(p + ".absent", "a.txt"); },
            kFichierLocal, 0, ""},
        CasErreur{"NomAvecSeparateur",
                  [](ClientFtpSysteme& f, const std::string& p) { return Connecte(f) && f.Envoie(p, "../a.txt"); },
                  kAdresseInvalide, 0, ""},
        CasErreur{"EnvoiApresFermeture",
                  [](ClientFtpSysteme& f, const std::string& p) {
                    bool ok = Connecte(f);
                    // The upload follows a successful login that was then closed.
                    f.Ferme();
                    return ok && f.Envoie(p, "a.txt");
                  },
                  kPoigneeInvalide, 0, ""},
        CasErreur{"EnvoiApresDelaiDepasse",
                  [](ClientFtpSysteme& f, const std::string& p) {
                    // The results here are ignored; the upload afterwards must still report an
                    // invalid handle.
                    Ouvert(f);
                    f.Connecte("127.0.0.1", ServeurMuet().Port(), "u", "p");
                    return f.Envoie(p, "a.txt");
                  },
                  kPoigneeInvalide, 0, ""}),
    [](const auto& i) { return std::string(i.param.nom); });

// With the waits the desktop uses, a silent server ends in a timeout too.
TEST(ClientCurlDelaisParDefaut, ServeurMuet) {
  // Default waits, so this test lasts as long as they do.
  ClientFtpSysteme ftp;
  ASSERT_TRUE(ftp.Ouvre());
  EXPECT_FALSE(ftp.Connecte("127.0.0.1", ServeurMuet().Port(), "u", "p"));
  EXPECT_EQ(ftp.DerniereErreur(), kDelaiDepasse);
}

}  // namespace
}  // namespace melo::essai
