/*
 * Tests LitIni, EcritIni, FichierExiste and LitNombreReglage against real files in a fresh
 * temporary folder per test. Reading finds sections and keys without regard to case, takes CR LF,
 * bare LF and lone CR as line ends, and gives an empty string for anything missing or unreadable.
 * Writing puts out CR LF line ends, replaces a key in place or adds it to its section, and creates
 * file and section when absent. When the side file ini_ + ".tmp" cannot be made or the file cannot
 * be read, the write returns false and the old file keeps its exact bytes.
 */
#include "app/Profil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/FichierIllisible.h"
#include "fixtures/Mp3Factice.h"
#include "fixtures/UtilisateurOrdinaire.h"

namespace melo {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

// Reads in binary so that CR LF bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string Contenu(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Binary mode writes the bytes as given, with no newline translation on Windows. The temporary
// stream flushes and closes at the end of the statement.
void Ecrit(const fs::path& f, const std::string& contenu) { std::ofstream(f, std::ios::binary) << contenu; }

class Profil : public ::testing::Test {
 protected:
  // Each test gets its own folder; ini_ is only a path, so tests that read first must write it
  // themselves.
  fixtures::DossierTemp dir_{"profil"};
  fs::path ini_ = dir_.Chemin() / "melorama.ini";
};

TEST_F(Profil, Lecture) {
  // 5000 characters in the file, of which a read keeps the first 511.
  const std::string longue(5000, 'L');
  // The s suffix applies to the whole run of joined literals, so the string keeps its length and
  // the NUL in Nul=a\0b reaches the file. The 3000 '#' line ends in a bare LF, and the [Autre]
  // part mixes LF with a lone CR.
  Ecrit(ini_, "cle=avant toute section\r\n"
                          "[Parametres]\r\n"
                          "LienRoom=Perso\r\n"
                          "ligne sans egal\r\n"
                          "   \r\n"
                          "  tempoannonces  =90sec\r\n"
                          "Phrase=  deux blancs devant, un derriere \r\n"
                          "Egal=a=b\r\n"
                          "Vide=\r\n"
                          "Nul=a\0b\r\n"
                          "Longue="s +
                  longue + "\r\n" + std::string(3000, '#') + "\n" +
                  "[Autre]\nLienRoom=autre\rcle=unix et mac\n"
                  "[parametres]\r\nEnDouble=seconde section\r\n"s);
  // Blanks around a key are dropped ("  tempoannonces  " is found as tempoannonces), but a value
  // keeps its own blanks. Only the first = splits a line, so Egal reads a=b. A key before any
  // section, a line with no =, and an absent key all read as empty.
  struct Cas {
    const char *section, *cle;
    std::string attendu;
  } cas[] = {
      {"Parametres", "LienRoom", "Perso"},
      {"PARAMETRES", "lienroom", "Perso"},
      {"Parametres", "tempoannonces", "90sec"},
      {"Parametres", "Phrase", "  deux blancs devant, un derriere "},
      {"Parametres", "Egal", "a=b"},
      {"Parametres", "Vide", ""},
      {"Parametres", "Nul", std::string("a\0b", 3)},
      {"Parametres", "Longue", longue.substr(0, 511)},
      {"Parametres", "Absente", ""},
      {"Parametres", "ligne sans egal", ""},
      {"Parametres", "cle", ""},
      {"Parametres", "EnDouble", ""},  // only the first section of a name is read
      {"Autre", "LienRoom", "autre"},
      {"Autre", "cle", "unix et mac"},
      {"Manquante", "LienRoom", ""},
      {"", "cle", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(LitIni(c.section, c.cle, ini_), c.attendu) << c.section << "/" << c.cle;
  // A missing file reads as empty rather than failing.
  EXPECT_EQ(LitIni("Parametres", "LienRoom", dir_.Chemin() / "absent.ini"), "");
  EXPECT_EQ(LitIni("Parametres", "LienRoom", dir_.Chemin()), "");  // a folder
}

// Three writes from nothing: the file and both sections are created. tempoannonces lands inside
// [Parametres], before [Owners], not at the end of the file.
TEST_F(Profil, EcritureCreeFichierEtSectionEnCrLf) {
  EXPECT_TRUE(EcritIni("Parametres", "annonces", "1", ini_));
  EXPECT_TRUE(EcritIni("Owners", "1", "Bob", ini_));
  EXPECT_TRUE(EcritIni("Parametres", "tempoannonces", "90", ini_));
  EXPECT_EQ(Contenu(ini_), "[Parametres]\r\nannonces=1\r\ntempoannonces=90\r\n[Owners]\r\n1=Bob\r\n");
  EXPECT_FALSE(fs::exists(ini_.string() + ".tmp"));
}

// The whole file is rewritten with CR LF, including the comment line. A replaced key takes the
// case given to the write (ANNONCES). A new key goes after the section's last key, ahead of the
// blank line that precedes [Autre].
TEST_F(Profil, EcritureRemplaceOuAjoute) {
  Ecrit(ini_, "; note\n[Parametres]\nannonces=0\n\n[Autre]\nx=1\n");
  EXPECT_TRUE(EcritIni("PARAMETRES", "ANNONCES", "1", ini_));
  EXPECT_TRUE(EcritIni("Parametres", "Nouvelle", "n", ini_));
  EXPECT_TRUE(EcritIni("Autre", "x", "2", ini_));
  EXPECT_EQ(Contenu(ini_), "; note\r\n[Parametres]\r\nANNONCES=1\r\nNouvelle=n\r\n\r\n[Autre]\r\nx=2\r\n");
}

TEST_F(Profil, ValeurRelueTelleQuelle) {
  const std::string valeurs[] = {"", "  blancs devant", "blancs derriere  ", "a=b=c", "\"guillemets\"",
                                 "; pas un commentaire", "[pas une section]", "\xE9t\xE9 \x80", std::string(511, 'v')};
  for (const std::string& v : valeurs) {
    ASSERT_TRUE(EcritIni("Parametres", "PhraseAccueil", v, ini_));
    EXPECT_EQ(LitIni("Parametres", "PhraseAccueil", ini_), v);
  }
  // 600 characters are written whole, but a read returns only the first 511.
  ASSERT_TRUE(EcritIni("Parametres", "PhraseAccueil", std::string(600, 'w'), ini_));
  EXPECT_EQ(LitIni("Parametres", "PhraseAccueil", ini_), std::string(511, 'w'));
  // A line end in a value cannot split the line.
  ASSERT_TRUE(EcritIni("Parametres", "PhraseAccueil", "a\r\nb=c", ini_));
  EXPECT_EQ(LitIni("Parametres", "b", ini_), "");
}

TEST_F(Profil, EchecDEcritureLaisseLAncienFichier) {
  const std::string avant = "[Parametres]\r\nannonces=0\r\n";
  Ecrit(ini_, avant);
  // A folder named like the side file makes its creation fail before the original is touched.
  fs::create_directory(ini_.string() + ".tmp");  // the new file cannot be made
  EXPECT_FALSE(EcritIni("Parametres", "annonces", "1", ini_));
  EXPECT_EQ(Contenu(ini_), avant);
  // A parent folder that does not exist also gives false.
  EXPECT_FALSE(EcritIni("Parametres", "annonces", "1", dir_.Chemin() / "absent" / "melorama.ini"));
}

TEST_F(Profil, DossierEnLectureSeule) {
#ifdef _WIN32
  GTEST_SKIP() << "no permission bits on Windows";
#endif
  const std::string avant = "[Parametres]\r\nannonces=0\r\n";
  Ecrit(ini_, avant);
  EXPECT_TRUE(fixtures::CommeUtilisateurOrdinaire(dir_.Chemin(), [&] {
    // Without write permission on the folder, no side file can be created there.
    fs::permissions(dir_.Chemin(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool refuse = !EcritIni("Parametres", "annonces", "1", ini_);
    // Write permission comes back before the lambda returns, whatever the write did.
    fs::permissions(dir_.Chemin(), fs::perms::owner_all);
    return refuse && Contenu(ini_) == avant;
  }));
}

// Runs as root too: the new file cannot be created because a folder holds
// its name.
TEST_F(Profil, EcritureImpossibleLaisseLAncienFichier) {
  const std::string avant = "[Parametres]\r\nannonces=0\r\n";
  Ecrit(ini_, avant);
  fs::path tmp = ini_;
  tmp += ".tmp";
  fs::create_directory(tmp);
  EXPECT_FALSE(EcritIni("Parametres", "annonces", "1", ini_));
  EXPECT_EQ(Contenu(ini_), avant);
  EXPECT_EQ(LitIni("Parametres", "annonces", ini_), "0");
}

TEST_F(Profil, FichierIlliseNonEcrase) {
  const std::string avant = "[Parametres]\r\nannonces=0\r\nautre=1\r\n";
  Ecrit(ini_, avant);
  EXPECT_TRUE(fixtures::CommeUtilisateurOrdinaire(dir_.Chemin(), [&] {
    bool refuse = false, rienLu = false;
    {
      // While illisible lives, the file cannot be read. A write must then fail rather than rebuild
      // the file from nothing, which would lose autre=1.
      fixtures::FichierIllisible illisible(ini_);
      // If the fixture could not make the file unreadable, the lambda returns false and the test
      // fails.
      if (!illisible.Pret()) return false;
      refuse = !EcritIni("Parametres", "annonces", "1", ini_);
      rienLu = LitIni("Parametres", "autre", ini_).empty();
    }
    return refuse && rienLu && Contenu(ini_) == avant;
  }));
}

// An empty file counts; a folder or an empty path does not.
TEST_F(Profil, FichierExiste) {
  Ecrit(ini_, "");
  EXPECT_TRUE(FichierExiste(ini_));
  EXPECT_FALSE(FichierExiste(dir_.Chemin() / "absent"));
  EXPECT_FALSE(FichierExiste(dir_.Chemin()));
  EXPECT_FALSE(FichierExiste(""));
}

// Leading digits are read ("90sec" gives 90) and non-numbers give 0. A half goes to the even
// neighbour (2.5 to 2, 3.5 to 4), and results are clamped to the 16-bit range.
TEST(ProfilNombre, LitNombreReglage) {
  struct Cas {
    const char* t;
    int attendu;
  } cas[] = {{"90sec", 90}, {"", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"40000", 32767}, {"-40000", -32768}};
  for (const Cas& c : cas) EXPECT_EQ(LitNombreReglage(c.t), c.attendu) << c.t;
}

}  // namespace
}  // namespace melo
