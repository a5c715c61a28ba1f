// melorama-sim's answer to a bad script line: the line's number, the
// reader's message, exit status 2; once the program ended, no line is read.
#include <gtest/gtest.h>

#include <sstream>

#include "fixtures/Mp3Factice.h"
#include "sim/Simulateur.h"

namespace melo::sim {
namespace {

TEST(Simulateur, ABadLineStopsTheScriptWithItsNumber) {
  struct Cas {
    const char* script;
    bool bibliotheque;
    int statut;
    const char* erreurs;
  };
  const Cas cas[] = {
      {"nick Bob\n\n# a comment\ncapture x\nstart\n", true, 2,
       "melorama-sim: line 4: capture needs the desktop program\n"},
      {"attach-miss\n", true, 2, "melorama-sim: line 1: attach-miss needs the desktop program\n"},
      {"console stop\n", true, 2, "melorama-sim: line 1: console before start\n"},
      {"wait 1\r\nbrowser tile 26\r\n", true, 2, "melorama-sim: line 2: browser tile takes 0 to 25\n"},
      {"start\nwait 1\nstart\nstate\n", true, 2, "melorama-sim: line 3: start given twice\n"},
      // No library: the program ends at start-up.
      {"start\nstart\n", false, 0, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.script);
    fixtures::DossierTemp dossier("sim-erreur");
    if (c.bibliotheque) fixtures::CreeBibliothequeTest(dossier.Chemin());
    Simulateur s(dossier.Chemin(), 1);
    std::istringstream script(c.script);
    std::ostringstream erreurs;
    EXPECT_EQ(s.ExecuteScript(script, erreurs), c.statut);
    EXPECT_EQ(erreurs.str(), c.erreurs);
    EXPECT_EQ(s.Termine(), !c.bibliotheque);
    EXPECT_EQ(s.Demarre(), std::string(c.script).rfind("start\n", 0) == 0);
    for (const std::string& l : s.Transcript()) EXPECT_EQ(l.find("] STATE "), std::string::npos) << l;
  }
}

}  // namespace
}  // namespace melo::sim
