// A day of room life on the virtual clock, from a fixed seed: random
// requests, skips, stops, pauses, joins, blocks and speakers. After every
// directive the state must hold together.
#include <gtest/gtest.h>

#include <random>

#include "playback/Banc.h"

namespace melo::test {
namespace {

constexpr int64_t kJourMs = 24LL * 3600 * 1000;

class Journee {
 public:
  explicit Journee(Banc& b) : b_(b), gen_(20261213) {}

  void Joue() {
    b_.Sim().Execute("console volume 60");
    while (Maintenant() < kJourMs) {
      Directive(Tire());
      Directive("wait " + Attente());
      ++pas_;
      if (pas_ % 50 == 0) Directive("clear");  // the chat window is emptied now and then
      if (testing::Test::HasFailure()) return;
    }
  }
  int Pas() const { return pas_; }
  // The states the day went through, so that the run stays meaningful.
  struct Vu {
    bool pleine = false, automatique = false, bloque = false, pause = false;
  };
  const Vu& Etats() const { return vu_; }

 private:
  int64_t Maintenant() { return b_.Sim().Boucle().Maintenant(); }
  // mt19937's sequence is fixed by the standard, so the day is the same
  // everywhere.
  int Entre(int a, int b) { return a + static_cast<int>(gen_() % static_cast<uint32_t>(b - a + 1)); }
  const std::string& Pseudo() {
    static const std::vector<std::string> p = {"Bob", "Ann", "Zoe", "Max"};
    return p[Entre(0, 3)];
  }
  std::string Attente() {
    // Mostly short gaps, sometimes long silences.
    int ms = Entre(0, 9) < 8 ? Entre(100, 20000) : Entre(20000, 600000);
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100);
  }

  std::string Tire() {
    const std::string lettres = "ABCJRX";
    const std::string qui = Pseudo();
    switch (Entre(0, 19)) {
      case 0:
      case 1:
      case 2:
        return "say " + qui + " $" + lettres[Entre(0, 5)] + std::to_string(Entre(1, 32));
      case 3: {
        int premier = Entre(1, 25);
        return "say " + qui + " $" + lettres[Entre(0, 5)] + std::to_string(premier) + "-" +
               std::to_string(premier + Entre(1, 12));
      }
      case 4:
        return "say " + qui + " $SKIP";
      case 5:
        return "say " + qui + " $STOP";
      case 6:
        return "say " + qui + " $REPRISE";
      case 7:
        return Entre(0, 1) ? "say " + qui + " $AUTO" : "say " + qui + " $AUTO " + lettres[Entre(0, 5)];
      case 8:
        return "say " + qui + " $DELPROG";
      case 9:
        return "join " + qui;
      case 10:
      case 11:
        // One unblocking line clears both kinds of block.
        if (bloque_) {
          bloque_ = false;
          return "unblock Bob";
        }
        bloque_ = true;
        return Entre(0, 1) ? "block Bob" : "refuse-audio";
      case 12:
        return "talk " + qui + " " + std::to_string(Entre(1, 90));
      case 13: {
        static const char* const actions[] = {"stop", "skip", "pause", "resume", "auto", "entry C1-20", "entry b3"};
        return std::string("console ") + actions[Entre(0, 6)];
      }
      case 14:
        return "end-title";
      case 15:
        return Entre(0, 1) ? "player fail" : "player stall";
      case 16:
        return "title-length " + std::to_string(Entre(5, 400));
      case 17:
        return "console antisilence " + std::string(Entre(0, 1) ? "on" : "off");
      case 18:
        return "say " + qui + " $ATT";
      default:
        return "say " + qui + " $MIC";
    }
  }

  void Directive(const std::string& d) {
    SCOPED_TRACE(d);
    if (d == "block Bob") bloqueA_ = Maintenant();
    if (d == "unblock Bob") bloqueA_ = -1;
    b_.Sim().Execute(d);
    ASSERT_FALSE(b_.Sim().Termine());
    Verifie();
  }

  void Verifie() {
    Melorama& m = b_.Bot();
    const Lecteur& l = m.lecteur;
    const ValeursControles console = m.console.Controles();
    ASSERT_GE(m.file.NbAttente, 0);
    ASSERT_LE(m.file.NbAttente, FileAttente::kCapacite);
    vu_.pleine |= m.file.NbAttente == FileAttente::kCapacite;
    vu_.automatique |= l.ModeAuto;
    vu_.bloque |= m.micro.MicroBloque;
    vu_.pause |= l.EnPause;
    ASSERT_TRUE(l.EnLecture == 0 || l.EnLecture == 1);
    // The player plays only what the state machine started.
    if (m.pf.MPlayer.EtatLecture() == LecteurMedia::kEnLecture) {
      ASSERT_EQ(l.EnLecture, 1);
    }
    if (l.EnLecture == 1) {
      ASSERT_TRUE(m.minuteries.TimerLecture->Actif());
      ASSERT_EQ(ValeurDe(console, "Titre"), l.TitreEnCours);
      ASSERT_EQ(ValeurDe(console, "interprete"), l.ArtisteEnCours);
      ASSERT_EQ(ValeurDe(console, "Label11"), l.DemandeurEnCours);
      ASSERT_EQ(ValeurDe(console, "Label13"), l.SelectionEnCours);
      ASSERT_FALSE(ValeurDe(console, "Label24").empty());
    }
    ASSERT_LE(l.RepAuto.size(), 1u);
    // A blocked microphone silences the player from the next tick on.
    if (m.micro.MicroBloque && bloqueA_ >= 0 && Maintenant() - bloqueA_ >= 2000) {
      ASSERT_EQ(l.EnLecture, 0);
      ASSERT_NE(m.pf.MPlayer.EtatLecture(), LecteurMedia::kEnLecture);
    }
    // Nothing grows with time.
    ASSERT_LE(m.biblio.FichiersRep.size(), 1001u);
    ASSERT_EQ(m.biblio.IndexTitres.size(), static_cast<size_t>(m.biblio.NbTitresIndex) + 1);
    ASSERT_LE(b_.Sim().Salle().TexteChat().size(), 200000u);
    for (const ValeurControle& v : console) ASSERT_LE(v.valeur.size(), 2000u) << NomComplet(v);
    for (const std::string* t : {&m.chat.DerniereLigneVue, &m.salle.DerniereLigneEnvoyee}) ASSERT_LE(t->size(), 2000u);
  }

  Banc& b_;
  std::mt19937 gen_;
  int pas_ = 0;
  Vu vu_;
  bool bloque_ = false;
  int64_t bloqueA_ = -1;
};

TEST(Endurance, ADayOfRandomRoomLife) {
  Banc b(42);
  Journee j(b);
  j.Joue();
  EXPECT_GE(b.Bot().pf.boucle.Maintenant(), kJourMs);
  EXPECT_GT(j.Pas(), 1000);
  EXPECT_TRUE(j.Etats().pleine);
  EXPECT_TRUE(j.Etats().automatique);
  EXPECT_TRUE(j.Etats().bloque);
  EXPECT_TRUE(j.Etats().pause);
}

}  // namespace
}  // namespace melo::test
