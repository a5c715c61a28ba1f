// The player program's side of the protocol, over the simulated player on
// the virtual clock: what the bot is told, and when.
#include <gtest/gtest.h>

#include "app/BoucleVirtuelle.h"
#include "fixtures/Mp3Factice.h"
#include "playback/LecteurSimule.h"
#include "playback/ProtocoleLecteur.h"
#include "playback/ServeurLecteur.h"

namespace melo {
namespace {

// Analyse keeps a number only after some verbs: "volume 40" leaves 40 in reste with numero 0. The
// trailing \r is dropped, a number with trailing letters is refused, and unknown verbs and the
// empty line give nothing.
TEST(ProtocoleLecteur, LinesAndWhatTheyCarry) {
  struct Cas {
    const char* ligne;
    bool valide;
    const char* verbe;
    long numero;
    const char* reste;
  };
  const Cas cas[] = {
      {"play 3 /music/a b.mp3", true, "play", 3, "/music/a b.mp3"},
      {"pos 12 01:02\r", true, "pos", 12, "01:02"},
      {"end 7", true, "end", 7, ""},
      {"volume 40", true, "volume", 0, "40"},
      {"stop", true, "stop", 0, ""},
      {"end", false, "", 0, ""},
      {"end x", false, "", 0, ""},
      {"end 7x", false, "", 0, ""},
      {"rm -rf /", false, "", 0, ""},
      {"", false, "", 0, ""},
  };
  for (const Cas& c : cas) {
    const auto m = protocole::Analyse(c.ligne);
    ASSERT_EQ(m.has_value(), c.valide) << c.ligne;
    if (!m) continue;
    EXPECT_EQ(m->verbe, c.verbe);
    EXPECT_EQ(m->numero, c.numero);
    EXPECT_EQ(m->reste, c.reste);
  }
}

// The virtual clock moves in 50 ms steps with a tick after each one, so 1200 ms covers the whole
// 1000 ms title. The server must say "playing", then "pos" lines, then "end", all with the number
// that the play command carried.
TEST(ServeurLecteur, TellsPlayingPositionAndEndOfTheTitleOn) {
  BoucleVirtuelle boucle;
  LecteurSimule l(boucle);
  l.DureeTitreMs = 1000;
  std::vector<std::string> dit;
  ServeurLecteur s(l, [&](const std::string& ligne) { dit.push_back(ligne); });
  fixtures::DossierTemp d("serveur_lecteur");
  fixtures::EcritFichier(d / "a.mp3", "x");
  const auto tic = [&](int ms) {
    for (int t = 0; t < ms; t += 50) {
      boucle.Avance(50);
      s.Tic(boucle.Maintenant());
    }
  };
  // A volume of 120 is accepted but reads back as 100.
  EXPECT_TRUE(s.Commande("volume 120"));
  EXPECT_EQ(l.Volume(), 100);
  EXPECT_TRUE(s.Commande("play 4 " + d / "a.mp3"));
  tic(1200);
  ASSERT_GE(dit.size(), 5u);
  EXPECT_EQ(dit.front(), "playing 4");
  EXPECT_EQ(dit[1].rfind("pos 4 ", 0), 0u);
  EXPECT_EQ(dit.back(), "end 4");
  EXPECT_EQ(std::count_if(dit.begin(), dit.end(), [](const std::string& x) { return x.rfind("pos", 0) == 0; }), 4);
  // A stopped title says nothing more; a file that cannot play says why.
  dit.clear();
  // Stopped before any tick, title 5 is never even announced as playing.
  s.Commande("play 5 " + d / "a.mp3");
  s.Commande("stop");
  tic(2000);
  EXPECT_EQ(dit, (std::vector<std::string>{}));
  l.EchecProchain = true;
  s.Commande("play 6 " + d / "a.mp3");
  // With EchecProchain set, the error is reported during the play command itself, before any tick.
  ASSERT_EQ(dit.size(), 1u);
  EXPECT_EQ(dit[0].rfind("error 6 ", 0), 0u);
  // Commande returns false only for "quit"; an unknown line is ignored and the channel stays open.
  EXPECT_TRUE(s.Commande("nonsense"));
  EXPECT_FALSE(s.Commande("quit"));
}

}  // namespace
}  // namespace melo
