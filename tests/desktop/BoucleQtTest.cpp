// The real-clock loop: ticks delayed by a wait come once, one-shot events
// come at their time, and the state is shown after outer handlers and before waits.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/qt/BoucleQt.h"

namespace melo {
namespace {

void Tourne(int ms) {
  QEventLoop boucle;
  QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
  boucle.exec();
}

TEST(BoucleQt, UneAttenteRetardeLesTicsQuiArriventUneSeuleFois) {
  BoucleQt b;
  int tics = 0, apres = 0;
  b.Montre = [&] { ++apres; };
  Minuterie* m = b.CreeMinuterie("t", 50, [&] {
    if (++tics == 1) b.Attendre(300);  // six intervals pass while blocked
  });
  m->Demarre();
  m->Demarre();  // no effect on a running timer
  Tourne(420);
  m->Arrete();
  // 1 at 50 ms, blocked until 350, then one overdue tick and a few more.
  EXPECT_GE(tics, 2);
  EXPECT_LE(tics, 4);
  EXPECT_EQ(apres, tics + 1);  // and once before the wait
  EXPECT_FALSE(m->Actif());
  EXPECT_EQ(m->Intervalle(), 50);
}

TEST(BoucleQt, EvenementsProgrammesEtLaisserPasser) {
  BoucleQt b;
  std::vector<std::string> ordre;
  int apres = 0;
  b.Montre = [&] { ++apres; };
  const int64_t t0 = b.Maintenant();
  b.Programme(t0 + 80, [&] { ordre.push_back("tard"); });
  b.Programme(t0 - 5, [&] {
    ordre.push_back("tot");
    // An event due meanwhile runs inside LaisserPasser, as DoEvents does.
    b.Programme(b.Maintenant(), [&] { ordre.push_back("imbrique"); });
    b.LaisserPasser();
    ordre.push_back("fin");
  });
  Tourne(150);
  EXPECT_EQ(ordre, (std::vector<std::string>{"tot", "imbrique", "fin", "tard"}));
  EXPECT_EQ(apres, 3);  // before LaisserPasser, after "tot" (with what ran inside it), after "tard"
  EXPECT_GE(b.Maintenant() - t0, 140);
}

}  // namespace
}  // namespace melo

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
