// The model room behind the demonstration rooms and the scenario runner.
#include <gtest/gtest.h>

#include "app/BoucleVirtuelle.h"
#include "roomlink/SalleSimulee.h"

namespace melo {
namespace {

TEST(SalleSimulee, KeepsItsLastRowsAsAClientDoes) {
  BoucleVirtuelle boucle;
  SalleSimulee s(boucle, "Robot");
  s.LignesMax = 4;
  for (int i = 1; i <= 5; ++i) s.AjouteLigne("l" + std::to_string(i));
  EXPECT_EQ(s.TexteChat(), "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n");  // within the margin
  s.AjouteLigne("l6");
  EXPECT_EQ(s.TexteChat(), "l3\r\nl4\r\nl5\r\nl6\r\n");
  // The bot's post of several rows counts each of them.
  s.FixeTexte(SalleSimulee::kSaisie, "a\r\nb");
  s.BoutonEnfonce(SalleSimulee::kPremierBouton);
  s.BoutonRelache(SalleSimulee::kPremierBouton);
  s.AjouteLigne("l7");
  EXPECT_EQ(s.TexteChat(), "l5\r\nl6\r\nRobot  : a\r\nb\r\nl7\r\n");
}

}  // namespace
}  // namespace melo
