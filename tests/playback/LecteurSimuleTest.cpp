// The silent player of scripts: how long a title plays, on the virtual clock.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/Mp3Factice.h"
#include "app/BoucleVirtuelle.h"
#include "playback/LecteurSimule.h"

namespace melo::test {
namespace {

// Each case uses a fresh clock and player and checks that END comes exactly at the expected
// length. Nothing arrives one millisecond before, and END arrives on the last one.
TEST(LecteurSimule, ATitlePlaysForTheLengthSetOrReadFromItsFile) {
  fixtures::DossierTemp dossier("lecteur-simule");
  const std::string sept = dossier / "sept.mp3", illisible = dossier / "illisible.mp3";
  fixtures::EcritMp3(sept, fixtures::Mp3Simple("Sept", "A", "B", 7));
  fixtures::EcritFichier(illisible, "pas un mp3");
  struct Cas {
    const char* nom;
    std::function<void(LecteurSimule&)> regle;
    std::string titre;
    int64_t dureeMs;
  };
  // 180000 ms is used when no length is set or none can be read. The 7-second file gives 7000 with
  // DureeDuFichier, and ImposeDuree wins over the file's length when both are set.
  const std::vector<Cas> cas = {
      {"the default", [](LecteurSimule&) {}, sept, 180000},
      {"title-length", [](LecteurSimule& l) { l.ImposeDuree(2500); }, sept, 2500},
      {"the file's length", [](LecteurSimule& l) { l.DureeDuFichier = true; }, sept, 7000},
      {"no readable length", [](LecteurSimule& l) { l.DureeDuFichier = true; }, illisible, 180000},
      {"title-length over the file's",
       [](LecteurSimule& l) {
         l.DureeDuFichier = true;
         l.ImposeDuree(1000);
       },
       sept, 1000},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    BoucleVirtuelle boucle;
    LecteurSimule l(boucle);
    std::vector<std::string> evenements;
    // Only the word before the first space is kept, so the check does not depend on what follows
    // the event name.
    l.Evenement = [&](const std::string& e) { evenements.push_back(e.substr(0, e.find(' '))); };
    c.regle(l);
    l.FixeURL(c.titre);
    l.Play();
    boucle.Avance(c.dureeMs - 1);
    EXPECT_EQ(evenements, std::vector<std::string>{"PLAY"});
    boucle.Avance(1);
    EXPECT_EQ(evenements, (std::vector<std::string>{"PLAY", "END"}));
  }
}

}  // namespace
}  // namespace melo::test
