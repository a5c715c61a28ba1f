// The melorama-chiffre tool, run as the operator runs it.
// The Windows build compares the tool with the Linux one (scripts/test.d/40-windows.sh).
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "support/CRijndael.h"
#include "support/CryptText.h"
#include "support/Texte.h"
#include "support/TextesStockes.h"

namespace melo {
namespace {

namespace fs = std::filesystem;

// Holds the tool's exit status, which is -1 when popen failed or the tool did not exit normally,
// and its standard output cut into lines.
struct Resultat {
  int statut = -1;
  std::vector<std::string> lignes;
};

// Arguments are put in single quotes; none of the tests' arguments holds one.
Resultat Lance(const std::vector<std::string>& args) {
  std::string cmd = MELO_CHIFFRE;
  // The command goes through the shell, so each argument is quoted to reach the tool unchanged,
  // spaces and accents included.
  for (const std::string& a : args) cmd += " '" + a + "'";
  cmd += " 2>/dev/null";
  Resultat r;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return r;
  std::string sortie;
  char tampon[512];
  size_t n;
  while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) sortie.append(tampon, n);
  int st = pclose(f);
  r.statut = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  // Only text ended by a newline becomes a line. A last piece without one is dropped, so each
  // value the tool prints must end its line.
  size_t debut = 0;
  for (size_t p; (p = sortie.find('\n', debut)) != std::string::npos; debut = p + 1)
    r.lignes.push_back(sortie.substr(debut, p - debut));
  return r;
}

class MeloramaChiffre : public ::testing::Test {
 protected:
  fixtures::DossierTemp temp_{"chiffre"};
  // Refers to the folder of temp_. temp_ is declared first, so it is built before this member.
  const fs::path& dir_ = temp_.Chemin();
  void PhraseDuDossier(const std::string& phrase) {
    // Writes a settings file that the tool finds through --dir, holding only the passphrase in
    // [Parametres].
    std::ofstream(dir_ / "melorama.ini", std::ios::binary) << "[Parametres]\r\nPhraseCle=" << phrase << "\r\n";
  }
};

TEST_F(MeloramaChiffre, ChiffreAvecLaPhraseDuDossier) {
  const std::string phrase = "phrase de l'operateur";
  PhraseDuDossier(phrase);
  Resultat r = Lance({"--dir", dir_.string(), "ftp.example.org", "Zoé"});
  ASSERT_EQ(r.statut, 0);
  ASSERT_EQ(r.lignes.size(), 2u);
  EXPECT_EQ(DechiffreValeur(r.lignes[0], phrase), "ftp.example.org");
  // The argument arrives as UTF-8 and is stored in the code page, hence the comparison with
  // texte::A.
  EXPECT_EQ(DechiffreValeur(r.lignes[1], phrase), texte::A("Zoé"));

  // The same block computed by hand: frame of "ftp.example.org" (15 bytes),
  // key = the phrase and zeros, through the vector-checked block cipher.
  CRijndael r256;
  r256.PrepareCle(CRijndael::Octets(phrase.begin(), phrase.end()));
  // The first four bytes hold the length 15, low byte first, and the text follows. The rest of the
  // block stays zero.
  CRijndael::Bloc trame{15, 0, 0, 0, 'f', 't', 'p', '.', 'e', 'x', 'a', 'm', 'p', 'l', 'e', '.', 'o', 'r', 'g'};
  CRijndael::Bloc c = r256.ChiffreBloc(trame);
  char hex[65];
  for (int i = 0; i < 32; ++i) std::snprintf(hex + 2 * i, 3, "%02X", c[i]);
  EXPECT_EQ(r.lignes[0], std::string(hex, 64));
}

TEST_F(MeloramaChiffre, SansReglagePhraseIntegree) {
  Resultat r = Lance({"--dir", dir_.string(), "motdepasse"});
  ASSERT_EQ(r.statut, 0);
  ASSERT_EQ(r.lignes.size(), 1u);
  // With no melorama.ini in the folder, the tool falls back on the built-in phrase.
  EXPECT_EQ(DechiffreValeur(r.lignes[0], PhraseCleIntegree()), "motdepasse");
}

TEST_F(MeloramaChiffre, Dechiffre) {
  const std::string phrase = "autre phrase";
  PhraseDuDossier(phrase);
  const std::string bon = ChiffreValeur(texte::A("Hélène à 5 €"), phrase);
  // The tool prints one line per value, in order. Invalid values, such as ZZ and a cipher cut two
  // digits short, give an empty line and make the status 1. The valid values around them still
  // decode back to UTF-8.
  Resultat r = Lance({"--dir", dir_.string(), "--dechiffre", bon, "ZZ", bon.substr(0, 62), bon});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.lignes, (std::vector<std::string>{"Hélène à 5 €", "", "", "Hélène à 5 €"}));
}

// Status 2 means the command itself is refused and nothing is printed. Status 1 means some value
// failed, but each value still gets its line. -- ends the options, so -tiret is read as a value.
TEST_F(MeloramaChiffre, ErreursDUtilisation) {
  struct Cas {
    std::vector<std::string> args;
    int statut;
    size_t lignes;
  } cas[] = {
      {{}, 2, 0},
      {{"--dechiffre"}, 2, 0},
      {{"--dir"}, 2, 0},
      {{"--dir", (dir_ / "absent").string(), "x"}, 2, 0},
      {{"--inconnu", "x"}, 2, 0},
      {{"--dir", dir_.string(), ""}, 1, 1},             // empty text: empty line
      {{"--dir", dir_.string(), "日本", "ok"}, 1, 2},    // outside the code page
      {{"--dir", dir_.string(), "--", "-tiret"}, 0, 1},
  };
  for (const Cas& c : cas) {
    Resultat r = Lance(c.args);
    EXPECT_EQ(r.statut, c.statut) << testing::PrintToString(c.args);
    EXPECT_EQ(r.lignes.size(), c.lignes) << testing::PrintToString(c.args);
  }
  Resultat aide = Lance({"--help"});
  EXPECT_EQ(aide.statut, 0);
  ASSERT_FALSE(aide.lignes.empty());
  EXPECT_EQ(aide.lignes[0].rfind("usage: melorama-chiffre", 0), 0u);
}

}  // namespace
}  // namespace melo
#endif
