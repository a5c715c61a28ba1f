/*
 * Checks the built-in passphrase and the two stored cipher strings that decrypt with it. Then
 * checks how PhraseCleEnVigueur chooses between the PhraseCle setting of melorama.ini and that
 * built-in phrase.
 */
#include "support/TextesStockes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixtures/Mp3Factice.h"
#include "support/CryptText.h"
#include "support/Texte.h"

namespace melo {
namespace {

namespace fs = std::filesystem;

TEST(TextesStockes, PhraseIntegreeDeVingtCaracteres) { EXPECT_EQ(PhraseCleIntegree().size(), 20u); }

TEST(TextesStockes, PrefixeEtSuffixeSeDechiffrentAvecLaPhraseIntegree) {
  const std::string prefixe = DechiffreValeur(kPrefixeVersionHex, PhraseCleIntegree());
  const std::string suffixe = DechiffreValeur(kSuffixeVersionHex, PhraseCleIntegree());
  EXPECT_TRUE(texte::Contient(prefixe, "Melorama")) << prefixe;
  EXPECT_FALSE(texte::Contient(prefixe, ":")) << prefixe;
  EXPECT_FALSE(suffixe.empty());
  EXPECT_FALSE(texte::Contient(suffixe, ":")) << suffixe;
  // Each constant is 64 hex digits, which is one 32-byte block.
  EXPECT_EQ(std::string(kPrefixeVersionHex).size(), 64u);
  EXPECT_EQ(std::string(kSuffixeVersionHex).size(), 64u);
}

class PhraseEnVigueur : public ::testing::Test {
 protected:
  fixtures::DossierTemp dir_{"phrase"};
  fs::path ini_ = dir_.Chemin() / "melorama.ini";
  void Ecrit(const std::string& contenu) { std::ofstream(ini_, std::ios::binary) << contenu; }
};

// A missing file, key or value, or the key placed in another section, all fall back on the
// built-in phrase. Section and key names match in any case.
TEST_F(PhraseEnVigueur, ReglageOuPhraseIntegree) {
  struct Cas {
    const char* contenu;  // nullptr: no file
    std::string attendu;
  } cas[] = {
      {nullptr, PhraseCleIntegree()},
      {"[Parametres]\r\nLienRoom=Perso\r\n", PhraseCleIntegree()},
      {"[Parametres]\r\nPhraseCle=\r\n", PhraseCleIntegree()},
      {"[Autre]\r\nPhraseCle=ailleurs\r\n", PhraseCleIntegree()},
      {"[Parametres]\r\nPhraseCle=Ma phrase\r\n", "Ma phrase"},
      {"[parametres]\r\nphrasecle=minuscules\r\n", "minuscules"},
  };
  for (const Cas& c : cas) {
    // The file is cleared before each case so that no earlier file carries over. Removing a
    // missing file is not an error.
    fs::remove(ini_);
    if (c.contenu) Ecrit(c.contenu);
    EXPECT_EQ(PhraseCleEnVigueur(ini_), c.attendu) << (c.contenu ? c.contenu : "(no file)");
  }
}

}  // namespace
}  // namespace melo
