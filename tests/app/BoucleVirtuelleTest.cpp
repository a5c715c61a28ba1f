// The virtual clock: timer rhythm, coalesced ticks after a busy handler, and
// the order of ticks due at the same instant.
#include <gtest/gtest.h>

#include "app/BoucleVirtuelle.h"

namespace melo {
namespace {

TEST(BoucleVirtuelle, UneMinuterieBatAuRythmeDeSonIntervalle) {
  BoucleVirtuelle b;
  std::vector<int64_t> tops;
  Minuterie* m = b.CreeMinuterie("m", 500, [&] { tops.push_back(b.Maintenant()); });
  b.Avance(1000);
  EXPECT_TRUE(tops.empty());  // created stopped
  m->Demarre();
  b.Avance(1600);
  EXPECT_EQ(tops, (std::vector<int64_t>{1500, 2000, 2500}));
  m->Arrete();
  b.Avance(2000);
  EXPECT_EQ(tops.size(), 3u);
}

TEST(BoucleVirtuelle, LesTopsManquesPendantUnTraitementNeFontQuUn) {
  BoucleVirtuelle b;
  std::vector<int64_t> tops;
  Minuterie* rapide = b.CreeMinuterie("rapide", 100, [&] { tops.push_back(b.Maintenant()); });
  Minuterie* lent = b.CreeMinuterie("lent", 1000, [&] { b.Attendre(750); });
  lent->Demarre();
  rapide->Demarre();
  b.Avance(1200);
  // 100..900, then the slow handler runs from 1000 to 1750: one tick at 1750,
  // then the rhythm again.
  EXPECT_EQ(tops, (std::vector<int64_t>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1750}));
  b.Avance(300);
  // The slow timer, started first, runs first at 2000 and holds the thread
  // until 2750: the fast one's 2000 tick comes after it.
  EXPECT_EQ(std::vector<int64_t>(tops.begin() + 10, tops.end()), (std::vector<int64_t>{1800, 1900, 2750}));
}

TEST(BoucleVirtuelle, AuMemeInstantLOrdreDeDemarrageDecide) {
  BoucleVirtuelle b;
  std::string ordre;
  Minuterie* x = b.CreeMinuterie("x", 1000, [&] { ordre += "x"; });
  Minuterie* y = b.CreeMinuterie("y", 1000, [&] { ordre += "y"; });
  y->Demarre();
  x->Demarre();
  b.Programme(1000, [&] { ordre += "e"; });
  b.Avance(1000);
  EXPECT_EQ(ordre, "yxe");
}

TEST(BoucleVirtuelle, LaisserPasserExecuteCeQuiEstDu) {
  BoucleVirtuelle b;
  int n = 0;
  b.CreeMinuterie("m", 200, [&] { ++n; })->Demarre();
  b.Attendre(450);
  EXPECT_EQ(n, 0);  // a blocking wait runs nothing
  b.LaisserPasser();
  EXPECT_EQ(n, 1);  // coalesced
}

}  // namespace
}  // namespace melo
