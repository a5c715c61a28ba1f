// The room-link operations over the simulated room and over a client whose
// talk buttons never change.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "fixtures/Mp3Factice.h"
#include "fixtures/PlateformeFactice.h"
#include "sim/Simulateur.h"

namespace melo {
namespace {

// The folder name carries the run's random seed and the test's name, so each test builds its own
// library.
struct Banc {
  std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                  ("melo-liaison-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<sim::Simulateur> s;
  Banc() {
    // Leftovers from an earlier run are removed before the library is generated.
    std::filesystem::remove_all(dossier);
    fixtures::CreeBibliothequeTest(dossier);
    s = std::make_unique<sim::Simulateur>(dossier);
    // Started here, so the transcript already holds the start-up lines; tests note its size and
    // read only what follows.
    s->Execute("start");
  }
  ~Banc() { std::filesystem::remove_all(dossier); }
  LiaisonSalle& L() { return s->Bot().salle; }
  // Transcript lines after the start-up, without their time stamps.
  std::vector<std::string> Depuis(size_t n) {
    std::vector<std::string> r;
    // Everything up to "] " is dropped, which strips the bracketed time stamp.
    for (size_t i = n; i < s->Transcript().size(); ++i) r.push_back(s->Transcript()[i].substr(s->Transcript()[i].find(']') + 2));
    return r;
  }
};

TEST(LiaisonSalle, UneLigneRepeteePrendUnEspaceUneFoisSurDeux) {
  Banc b;
  size_t n = b.s->Transcript().size();
  b.L().EnvoieLigne("abc");
  b.L().EnvoieLigne("abc");
  b.L().EnvoieLigne("abc");
  // The remembered line survives the empty call, so the next "abc" is treated as a repeat and gets
  // the leading space.
  b.L().EnvoieLigne("");  // nothing sent, the remembered line stays
  b.L().EnvoieLigne("abc");
  EXPECT_EQ(b.Depuis(n), (std::vector<std::string>{"ROOM abc", "ROOM  abc", "ROOM abc", "ROOM  abc"}));
}

TEST(LiaisonSalle, UnMessagePriveNeCompteNiNeCasseLaRepetition) {
  Banc b;
  size_t n = b.s->Transcript().size();
  const int64_t t0 = b.s->Boucle().Maintenant();
  b.L().EnvoieLigne("abc");
  b.L().Sendperso("Bob", "hello");
  b.L().EnvoieLigne("abc");
  EXPECT_EQ(b.Depuis(n), (std::vector<std::string>{"ROOM abc", "PM Bob hello", "ROOM  abc"}));
  // Three sends, the private message included, each advance the virtual clock by 250 ms: 3 * 250 =
  // 750.
  EXPECT_EQ(b.s->Boucle().Maintenant() - t0, 750);  // 250 ms after each line
}

TEST(LiaisonSalle, LeChatSeLitEnEntierEtVideQuandLaSalleDisparait) {
  Banc b;
  b.s->Execute("say Bob salut");
  EXPECT_NE(b.L().LitTexteChat().find("Bob  : salut\r\n"), std::string::npos);
  b.s->Execute("gone");
  EXPECT_EQ(b.L().LitTexteChat(), "");
  // With the room gone, the chat reads as empty and the talk button counts as busy.
  EXPECT_TRUE(b.L().MicroOccupe());  // a vanished window is never enabled
}

TEST(LiaisonSalle, PrendreEtRendreLaParole) {
  Banc b;
  b.L().PrendMicro();
  EXPECT_TRUE(b.L().MicroPris);
  EXPECT_TRUE(b.s->Salle().RobotParle());
  size_t n = b.s->Transcript().size();
  // The transcript size staying at n proves no press reached the room.
  b.L().PrendMicro();  // already held: nothing pressed
  EXPECT_EQ(b.s->Transcript().size(), n);
  b.L().LibereMicro();
  EXPECT_FALSE(b.L().MicroPris);
  EXPECT_FALSE(b.s->Salle().RobotParle());
}

TEST(LiaisonSalle, QuandUnAutreParleOnAttendSansAppuyer) {
  Banc b;
  b.s->Execute("talk Alice 1");
  b.L().PrendMicro();
  EXPECT_FALSE(b.L().MicroPris);
  EXPECT_FALSE(b.s->Salle().RobotParle());
  // Instead of pressing, the bot arms the waiting timer to try again later.
  EXPECT_TRUE(b.s->Bot().minuteries.AttenteMicro->Actif());
}

// A client whose talk buttons never change state: the loops give up.
class FenetresFigees : public SystemeFenetres {
 public:
  // occupe makes every button read as disabled; pressions counts each press.
  bool occupe = false;
  int pressions = 0;
  void FixeTexte(Hwnd, const std::string&) override {}
  long LongueurTexte(Hwnd) override { return 0; }
  std::string LitTexte(Hwnd, long) override { return ""; }
  void BoutonEnfonce(Hwnd) override { ++pressions; }
  void BoutonRelache(Hwnd) override {}
  bool EstActive(Hwnd) override { return !occupe; }
  // No child window is ever found.
  Hwnd EnfantSuivant(Hwnd, Hwnd, const std::string&) override { return 0; }
  Hwnd FenetreSousPointeur() override { return 0; }
  void Dessus(Hwnd, bool) override {}
};

TEST(LiaisonSalle, LesBouclesDuBoutonDeParoleSontBornees) {
  BoucleVirtuelle boucle;
  FenetresFigees f;
  LecteurSimule lecteur(boucle);
  fixtures::DialoguesFactices d;
  fixtures::HorlogeFactice h;
  fixtures::FtpFactice ftp;
  // The bot is built directly on these fakes, without the scenario runner, so every window call
  // goes to FenetresFigees.
  Melorama m(Plateforme{boucle, f, lecteur, d, h, ftp, std::filesystem::temp_directory_path()});
  m.salle.PrendMicro();  // buttons stay enabled whatever is pressed
  EXPECT_TRUE(m.salle.MicroPris);
  // Taking the floor stops after exactly kPressionsMaxPrise presses and still marks the microphone
  // as held.
  EXPECT_EQ(f.pressions, LiaisonSalle::kPressionsMaxPrise);
  f.pressions = 0;
  f.occupe = true;  // the talk never frees
  const int64_t t0 = boucle.Maintenant();
  m.salle.LibereMicro();
  EXPECT_FALSE(m.salle.MicroPris);
  EXPECT_EQ(f.pressions, LiaisonSalle::kPassesMaxLiberation);
  // Releasing makes kPassesMaxLiberation passes, one press and one virtual second each, then gives
  // up with MicroPris false.
  EXPECT_EQ(boucle.Maintenant() - t0, 1000 * LiaisonSalle::kPassesMaxLiberation);
}

TEST(ConnexMan, LAttacheDemandeLeChatLaSaisieEtLEnvoi) {
  Banc b;
  ConnexMan& a = b.s->Bot().attache;
  SalleSimulee& salle = b.s->Salle();
  struct Cas {
    Hwnd sous;
    bool reussi;
  };
  // Each case drags, points at a window, lets one tick run and releases; only the room container
  // connects, while the chat pane and no window at all fail.
  for (Cas c : {Cas{SalleSimulee::kSalle, true}, Cas{SalleSimulee::kChat, false}, Cas{0, false}}) {
    a.BoutonEnfonce();
    salle.PointeSur(c.sous);
    a.Timer1_Timer();
    EXPECT_EQ(a.BoutonRelache(), c.reussi) << c.sous;
    EXPECT_EQ(b.s->Bot().connexion.SalleConnectee, c.reussi) << c.sous;
    // Reset so the next case cannot inherit the previous case's connection.
    b.s->Bot().connexion.SalleConnectee = false;
  }
  // The drag timer is stopped once the button is released.
  EXPECT_FALSE(b.s->Bot().minuteries.Timer1Attache->Actif());
}

TEST(ConnexMan, UneReleveAvantLePremierTopRepriseLaFenetrePrecedente) {
  Banc b;
  ConnexMan& a = b.s->Bot().attache;
  // Forced to 0 so the first release, made before any tick, has no window to use and fails.
  b.s->Bot().salle.FenetreSalle = 0;
  a.BoutonEnfonce();
  EXPECT_FALSE(a.BoutonRelache());  // no tick yet: window 0
  a.BoutonEnfonce();
  b.s->Salle().PointeSur(SalleSimulee::kSalle);
  a.Timer1_Timer();
  a.BoutonRelache();
  b.s->Salle().PointeSur(SalleSimulee::kChat);
  a.BoutonEnfonce();
  // No tick ran during this drag, so the release reuses the room found by the previous one even
  // though the pointer is over the chat.
  EXPECT_TRUE(a.BoutonRelache());  // still the container of the previous drag
  EXPECT_EQ(b.s->Bot().salle.BoutonParler, SalleSimulee::kPremierBouton + 7);
  EXPECT_EQ(b.s->Bot().salle.BoutonParler2, SalleSimulee::kPremierBouton + 8);
}

TEST(Connexion, UnPseudoAvecParentheseSeCoupeAuPremierEspace) {
  // A nick containing a parenthesis is cut at its first space; one without a parenthesis, or with
  // no space, is kept whole.
  for (auto [pseudo, attendu] : std::map<std::string, std::string>{
           {"DJ(fr) Max", "DJ(fr)"}, {"DJ Max", "DJ Max"}, {"Robot(x)", "Robot(x)"}}) {
    // The folder is shared by the iterations, so it is cleared before and after each one.
    std::filesystem::path d = std::filesystem::temp_directory_path() / "melo-pseudo";
    std::filesystem::remove_all(d);
    fixtures::CreeBibliothequeTest(d);
    sim::Simulateur s(d);
    s.Salle().FixePseudo(pseudo);
    s.Execute("start");
    EXPECT_EQ(s.Bot().connexion.PseudoRobot, attendu);
    EXPECT_TRUE(s.Bot().connexion.PseudoTrouve);
    std::filesystem::remove_all(d);
  }
}

}  // namespace
}  // namespace melo
