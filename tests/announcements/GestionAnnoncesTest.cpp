// Loading of annonces.txt, the rotation on the virtual clock, the greeting.
#include "announcements/GestionAnnonces.h"

#include <gtest/gtest.h>

#include "console/Banc.h"
#include "support/Texte.h"

namespace melo {
namespace {

using banc::Banc;
using banc::EcritFichier;

// Builds an announcement file body with keys numbered from 1; {"a","b"} gives "[Texte]", "1=a",
// "2=b".
std::vector<std::string> Texte(const std::vector<std::string>& valeurs) {
  std::vector<std::string> l{"[Texte]"};
  for (size_t i = 0; i < valeurs.size(); ++i) l.push_back(std::to_string(i + 1) + "=" + valeurs[i]);
  return l;
}

// --- Loading ---

TEST(Chargement, StopsAtTheFirstGap) {
  Banc b;
  // Key 3 is missing, so loading stops after key 2 and "4=quatre" is never read.
  EcritFichier(b.FichierAnnonces(), {"[Texte]", "1=un", "2=deux", "4=quatre"});
  Melorama& m = b.Cree();
  m.reglages.AnnoncesActives = true;
  m.annonces.litannonces();
  EXPECT_EQ(m.annonces.NbAnnonces, 2);
  // A size of 3 for two announcements shows that index 0 is unused and entries are 1-based.
  ASSERT_EQ(m.annonces.ListeAnnonces.size(), 3u);
  EXPECT_EQ(m.annonces.ListeAnnonces[1], "un");
  EXPECT_EQ(m.annonces.ListeAnnonces[2], "deux");
  EXPECT_TRUE(m.reglages.AnnoncesActives) << "loading never changes a switch that is on";
}

TEST(Chargement, NoFileOrEmptyFirstKeyTurnsTheRotationOff) {
  // Covers both cases: no file at all, and a file whose key 1 is missing.
  for (bool fichier : {false, true}) {
    Banc b;
    if (fichier) EcritFichier(b.FichierAnnonces(), {"[Texte]", "2=deux"});
    Melorama& m = b.Cree();
    m.reglages.AnnoncesActives = true;
    m.annonces.litannonces();
    EXPECT_FALSE(m.reglages.AnnoncesActives) << fichier;
    EXPECT_EQ(m.annonces.NbAnnonces, 0) << fichier;
  }
}

TEST(Chargement, MoreThanAHundredAreAllLoaded) {
  Banc b;
  std::vector<std::string> v;
  for (int i = 1; i <= 150; ++i) v.push_back("annonce " + std::to_string(i));
  EcritFichier(b.FichierAnnonces(), Texte(v));
  Melorama& m = b.Cree();
  m.annonces.litannonces();
  // 150 entries load with no cap at 100.
  EXPECT_EQ(m.annonces.NbAnnonces, 150);
  EXPECT_EQ(m.annonces.ListeAnnonces[150], "annonce 150");
}

// The file is read once, not once per key: ten thousand lines load whole.
TEST(Chargement, TenThousandLines) {
  Banc b;
  std::vector<std::string> v;
  for (int i = 1; i <= 10000; ++i) v.push_back("annonce " + std::to_string(i));
  EcritFichier(b.FichierAnnonces(), Texte(v));
  Melorama& m = b.Cree();
  m.annonces.litannonces();
  EXPECT_EQ(m.annonces.NbAnnonces, 10000);
  EXPECT_EQ(m.annonces.ListeAnnonces[10000], "annonce 10000");
}

// --- Rotation ---

struct Rotation : ::testing::Test {
  Banc b;
  Melorama* m = nullptr;

  // The order matters: the file is written before Cree, loaded, then the period and the switch are
  // set, and only then is the timer started.
  void Prepare(const std::vector<std::string>& annonces, int16_t periode) {
    EcritFichier(b.FichierAnnonces(), Texte(annonces));
    m = &b.Cree();
    m->annonces.litannonces();
    m->reglages.PeriodeAnnonces = periode;
    m->reglages.AnnoncesActives = true;
    m->minuteries.timerannonces->Demarre();
  }
  // Lines posted during the next `s` seconds.
  std::vector<std::string> Pendant(int s) {
    // Clearing first keeps only the lines posted during this window.
    b.fenetres.lignes.clear();
    // The virtual clock counts in milliseconds.
    b.boucle.Avance(int64_t{s} * 1000);
    return b.fenetres.lignes;
  }
};

TEST_F(Rotation, FileOrderThenFromTheStartAgain) {
  Prepare({"un", "deux", "trois"}, 10);
  // With a period of 10 the first post is due at second 10, so none appears in the first 9. The
  // next 60 seconds, up to 69, hold posts at 10, 20 and so on up to 60: six lines, the list twice.
  EXPECT_TRUE(Pendant(9).empty());
  EXPECT_EQ(Pendant(60), (std::vector<std::string>{"un", "deux", "trois", "un", "deux", "trois"}));
}

TEST_F(Rotation, OneAnnouncementRepeatsWithALeadingSpaceEverySecondTime) {
  Prepare({"seule"}, 60);
  // With a period of 60, 185 seconds hold posts at 60, 120 and 180. The second one gets a leading
  // space, so two posts in a row are never identical.
  EXPECT_EQ(Pendant(185), (std::vector<std::string>{"seule", " seule", "seule"}));
}

TEST_F(Rotation, PeriodOfOneSecond) {
  Prepare({"a", "b"}, 1);
  // Period 1: one post per second, so 3 posts in 3 seconds.
  EXPECT_EQ(Pendant(3).size(), 3u);
}

TEST_F(Rotation, SwitchedOffKeepsTheCountAndThePosition) {
  Prepare({"un", "deux"}, 120);
  Pendant(50);
  m->reglages.AnnoncesActives = false;
  EXPECT_TRUE(Pendant(500).empty());
  // The seconds counter stops at 50 while the switch is off.
  EXPECT_EQ(m->annonces.timer_annonce, 50);
  m->reglages.AnnoncesActives = true;
  EXPECT_TRUE(Pendant(69).empty());
  // Back on, 69 seconds bring the counter to 119 with no post; one more reaches the period of 120.
  EXPECT_EQ(Pendant(1), std::vector<std::string>{"un"});
}

TEST_F(Rotation, ListShortenedUnderThePositionStartsAgainAtTheFirst) {
  Prepare({"un", "deux", "trois"}, 1);
  // The position 3 points past the new count of 2, so the next post wraps to the first.
  m->annonces.IndexAnnonce = 3;
  m->annonces.ListeAnnonces.resize(3);
  m->annonces.NbAnnonces = 2;
  EXPECT_EQ(Pendant(1), std::vector<std::string>{"un"});
}

TEST_F(Rotation, NothingLoadedPostsNothingAndRestartsTheCount) {
  Prepare({}, 5);
  EXPECT_TRUE(Pendant(5).empty());
  // An empty tick still resets the counter and the position.
  EXPECT_EQ(m->annonces.timer_annonce, 0);
  EXPECT_EQ(m->annonces.IndexAnnonce, 0);
  // Loaded later: the first comes one whole period after the empty tick.
  EcritFichier(b.FichierAnnonces(), Texte({"enfin"}));
  m->annonces.litannonces();
  EXPECT_TRUE(Pendant(4).empty());
  // The reset at second 5 means the first post comes 5 seconds later, not sooner.
  EXPECT_EQ(Pendant(1), std::vector<std::string>{"enfin"});
}

// --- Greeting ---

TEST(Accueil, Marker) {
  struct Cas {
    std::string phrase, attendu;
  } cas[] = {
      {"$N ! bienvenue $N", "Bob  ! bienvenue Bob "},
      {"Bienvenue a tous", "Bienvenue a tous"},
      {"Salut $n", "Salut $n"},
      {"", ""},
  };
  for (const auto& c : cas) {
    Banc b;
    Melorama& m = b.Cree();
    m.reglages.PhraseBienvenue = c.phrase;
    EXPECT_EQ(m.annonces.TexteAccueil("Bob"), c.attendu) << c.phrase;
  }
}

TEST(Accueil, BuiltInPhrase) {
  Banc b;
  Melorama& m = b.Cree();
  // An instance whose greeting was never set gives the built-in phrase, with the name in the same
  // spot as $N.
  EXPECT_EQ(m.annonces.TexteAccueil("Bob"),
            texte::A("Bob , le Melorama est en service : tapez $aide pour les commandes :-)"));
}

}  // namespace
}  // namespace melo
