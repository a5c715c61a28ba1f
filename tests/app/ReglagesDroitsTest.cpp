/*
 * Tests Reglages::LitPrefs and Droits against melorama.ini and rights.txt files written in a
 * temporary folder. Each table case removes the file first, so a nullptr content means no file at
 * all. Before reading, every field is preset away from its expected value, so a field LitPrefs
 * leaves untouched shows up as a failure. The Droits cases check the owner list taken from keys 1,
 * 2, 3 of [Owners], NbOwners, ChaineOwners and EstOwner.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Droits.h"
#include "app/Reglages.h"
#include "fixtures/Mp3Factice.h"
#include "support/Texte.h"

namespace melo {
namespace {

namespace fs = std::filesystem;

class Fichiers : public ::testing::Test {
 protected:
  fixtures::DossierTemp dir_{"reglages"};
  // Returns the path so that it can be passed straight to LitDroits.
  fs::path Ecrit(const std::string& nom, const std::string& contenu) {
    fs::path f = dir_.Chemin() / nom;
    std::ofstream(f, std::ios::binary) << contenu;
    return f;
  }
};

// LienEnSalle turns false only for LienRoom exactly "Perso": "perso" and "Perso " leave it true.
// An empty or absent PhraseAccueil gives the default phrase, and other values are kept as the
// file's bytes.
TEST_F(Fichiers, LitPrefs) {
  struct Cas {
    const char* contenu;  // nullptr: no file
    bool lienEnSalle;
    std::string phrase;
  } cas[] = {
      {nullptr, true, Reglages::PhraseAccueilDefaut()},
      {"[Parametres]\r\nLienRoom=Perso\r\n", false, Reglages::PhraseAccueilDefaut()},
      {"[Parametres]\r\nLienRoom=perso\r\n", true, Reglages::PhraseAccueilDefaut()},
      {"[Parametres]\r\nLienRoom=Perso \r\n", true, Reglages::PhraseAccueilDefaut()},
      {"[Parametres]\r\nLienRoom=General\r\nPhraseAccueil=Salut $N\r\n", true, "Salut $N"},
      {"[Parametres]\r\nPhraseAccueil=\r\n", true, Reglages::PhraseAccueilDefaut()},
      {"[Parametres]\r\nPhraseAccueil=\xC7" "a va ?\r\n", true, "\xC7" "a va ?"},
  };
  for (const Cas& c : cas) {
    fs::path ini = dir_.Chemin() / "melorama.ini";
    fs::remove(ini);
    if (c.contenu) Ecrit("melorama.ini", c.contenu);
    Reglages r;
    // Presets opposite to the expected result, and a phrase that no case expects, so each case
    // proves LitPrefs set both fields.
    r.LienEnSalle = !c.lienEnSalle;
    r.PhraseBienvenue = "ancienne";
    r.LitPrefs(ini);
    EXPECT_EQ(r.LienEnSalle, c.lienEnSalle) << (c.contenu ? c.contenu : "(no file)");
    EXPECT_EQ(r.PhraseBienvenue, c.phrase) << (c.contenu ? c.contenu : "(no file)");
  }
  // Pins the default phrase's text.
  EXPECT_EQ(Reglages::PhraseAccueilDefaut(),
            texte::A("$N, le Melorama est en service : tapez $aide pour les commandes :-)"));
}

// The room's extras: off unless asked, the cap kept from 0 to 50.
TEST_F(Fichiers, LitPrefsExtras) {
  // Blanks around "1" still count as on, while "oui" and "0" are off. MaxParPersonne is clamped,
  // so 51 and 99999999999 give 50, while -4 and "abc" give 0. Keys outside [Parametres] are
  // ignored.
  struct Cas {
    const char* contenu;  // nullptr: no file
    bool recherche, fileEquitable, historique;
    int max;
  } cas[] = {
      {nullptr, false, false, false, 0},
      {"[Parametres]\r\nLienRoom=Perso\r\n", false, false, false, 0},
      {"[Parametres]\r\nRecherche=1\r\nFileEquitable=1\r\nHistorique=1\r\nMaxParPersonne=3\r\n", true, true,
       true, 3},
      {"[Parametres]\r\nRecherche= 1 \r\nFileEquitable=0\r\nHistorique=oui\r\n", true, false, false, 0},
      {"[Parametres]\r\nMaxParPersonne=0\r\n", false, false, false, 0},
      {"[Parametres]\r\nMaxParPersonne=50\r\n", false, false, false, 50},
      {"[Parametres]\r\nMaxParPersonne=51\r\n", false, false, false, 50},
      {"[Parametres]\r\nMaxParPersonne=99999999999\r\n", false, false, false, 50},
      {"[Parametres]\r\nMaxParPersonne=-4\r\n", false, false, false, 0},
      {"[Parametres]\r\nMaxParPersonne=abc\r\n", false, false, false, 0},
      {"[Autre]\r\nRecherche=1\r\nMaxParPersonne=5\r\n", false, false, false, 0},
  };
  for (const Cas& c : cas) {
    fs::path ini = dir_.Chemin() / "melorama.ini";
    fs::remove(ini);
    if (c.contenu) Ecrit("melorama.ini", c.contenu);
    Reglages r;
    r.Recherche = !c.recherche;
    r.FileEquitable = !c.fileEquitable;
    r.Historique = !c.historique;
    // 7 is neither a bound nor any expected value, so every case shows MaxParPersonne was
    // rewritten.
    r.MaxParPersonne = 7;
    r.LitPrefs(ini);
    const char* nom = c.contenu ? c.contenu : "(no file)";
    EXPECT_EQ(r.Recherche, c.recherche) << nom;
    EXPECT_EQ(r.FileEquitable, c.fileEquitable) << nom;
    EXPECT_EQ(r.Historique, c.historique) << nom;
    EXPECT_EQ(r.MaxParPersonne, c.max) << nom;
  }
}

// EstOwner returns 1 only when the whole pseudo equals an owner without regard to case, including
// the Latin-1 É/é pair. Prefixes, longer names, dashes, a trailing blank and the empty pseudo all
// give 3.
TEST_F(Fichiers, EstOwnerCompareLePseudoEntier) {
  Droits d;
  d.LitDroits(Ecrit("rights.txt", "[Owners]\r\n1=Bob\r\n2=ANN\r\n3=\xC9lodie\r\n"));
  EXPECT_EQ(d.NbOwners(), 3);
  struct Cas {
    std::string pseudo;
    int attendu;
  } cas[] = {
      {"Bob", 1}, {"bob", 1}, {"BOB", 1}, {"ann", 1}, {"Ann", 1}, {"\xE9lodie", 1},  // é / É
      {"Bo", 3},  {"Bobby", 3}, {"Bob-Ann", 3}, {"-Bob-", 3}, {"Bob ", 3}, {"", 3}, {"-", 3}, {"Zoe", 3},
  };
  for (const Cas& c : cas) EXPECT_EQ(d.EstOwner(c.pseudo), c.attendu) << c.pseudo;
}

// Keys are looked up as 1, 2, 3 and so on until one is absent or empty, so 4=Zoe after a missing 3
// is dropped, and a file without 1 yields nobody. The order of keys in the file does not matter,
// and the section name matches without case.
TEST_F(Fichiers, LitDroitsJusquALaPremiereCleManquante) {
  struct Cas {
    const char* contenu;  // nullptr: no file
    std::vector<std::string> owners;
  } cas[] = {
      {nullptr, {}},
      {"[Owners]\r\n", {}},
      {"[Owners]\r\n1=Bob\r\n2=Ann\r\n4=Zoe\r\n", {"Bob", "Ann"}},
      {"[Owners]\r\n1=Bob\r\n2=\r\n3=Zoe\r\n", {"Bob"}},
      {"[Owners]\r\n2=Ann\r\n", {}},
      {"[owners]\r\n2=Ann\r\n1=Bob\r\n", {"Bob", "Ann"}},  // key order in the file does not matter
      {"[Autre]\r\n1=Bob\r\n", {}},
  };
  for (const Cas& c : cas) {
    fs::path f = dir_.Chemin() / "rights.txt";
    fs::remove(f);
    if (c.contenu) Ecrit("rights.txt", c.contenu);
    Droits d;
    d.LitDroits(f);
    EXPECT_EQ(d.TableOwners, c.owners) << (c.contenu ? c.contenu : "(no file)");
  }
}

// Sixty owners, past fifty, are all kept, and the last one is still found.
TEST_F(Fichiers, PlusDeCinquanteOwners) {
  std::string contenu = "[Owners]\r\n";
  for (int k = 1; k <= 60; ++k) contenu += std::to_string(k) + "=user" + std::to_string(k) + "\r\n";
  Droits d;
  d.LitDroits(Ecrit("rights.txt", contenu));
  EXPECT_EQ(d.NbOwners(), 60);
  EXPECT_EQ(d.EstOwner("USER60"), 1);
  // Reading again starts afresh.
  d.LitDroits(Ecrit("rights.txt", "[Owners]\r\n1=Solo\r\n"));
  EXPECT_EQ(d.NbOwners(), 1);
  // With a single owner, ChaineOwners is the name between two dashes.
  EXPECT_EQ(d.ChaineOwners, "-Solo-");
  EXPECT_EQ(d.EstOwner("user60"), 3);
}

// Read once whatever the number of owners: a large file reads whole.
TEST_F(Fichiers, DixMilleOwners) {
  std::string contenu = "[Owners]\r\n";
  for (int k = 1; k <= 10000; ++k) contenu += std::to_string(k) + "=user" + std::to_string(k) + "\r\n";
  Droits d;
  d.LitDroits(Ecrit("rights.txt", contenu));
  EXPECT_EQ(d.NbOwners(), 10000);
  // The last key read is the 10000th, so nothing was cut short.
  EXPECT_EQ(d.TableOwners.back(), "user10000");
  EXPECT_EQ(d.EstOwner("USER9999"), 1);
}

}  // namespace
}  // namespace melo
