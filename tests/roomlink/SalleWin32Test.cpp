// The room link through user32 on a real Win32 room window of our own (the
// simulated room behind it): the attach with the real pointer, texts in
// Windows-1252, the chat read back as the room holds it, a vanished window.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "fixtures/Mp3Factice.h"
#include "roomlink/win32/SalleWin32.h"
#include "sim/Simulateur.h"
#include "support/Texte.h"

namespace melo {
namespace {

class SalleDeTest : public sim::SalleReelle {
 public:
  explicit SalleDeTest(SalleSimulee& modele) : salle(modele) {}
  SystemeFenetres& Fenetres() override { return salle.Fenetres(); }
  void PointeSurSalle() override { salle.PointeSurSalle(); }
  SalleWin32 salle;
};

struct Banc {
  std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                  ("melo-salle-win32-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  SalleDeTest* reelle = nullptr;
  std::unique_ptr<sim::Simulateur> s;
  Banc() {
    std::filesystem::remove_all(dossier);
    fixtures::CreeBibliothequeTest(dossier);
    s = std::make_unique<sim::Simulateur>(dossier, 1, nullptr, nullptr, [this](SalleSimulee& m) {
      auto r = std::make_unique<SalleDeTest>(m);
      reelle = r.get();
      return r;
    });
    s->Execute("start");  // the attach ends with the real pointer over the container's free area
  }
  ~Banc() {
    s.reset();
    std::filesystem::remove_all(dossier);
  }
  SalleWin32& Salle() { return reelle->salle; }
  LiaisonSalle& L() { return s->Bot().salle; }
};

TEST(SalleWin32, LAttacheParLeVraiPointeurTrouveLesEnfantsDuConteneur) {
  Banc b;
  const LiaisonSalle& l = b.L();
  EXPECT_TRUE(b.s->Bot().connexion.SalleConnectee);
  EXPECT_EQ(l.FenetreSalle, b.Salle().Salle());
  EXPECT_EQ(l.FenetreChat, b.Salle().Chat());
  EXPECT_EQ(l.ZoneSaisie, b.Salle().Saisie());
  EXPECT_EQ(l.BoutonEnvoi, b.Salle().Bouton(1));
  EXPECT_EQ(l.BoutonParler, b.Salle().Bouton(8));
  EXPECT_EQ(l.BoutonParler2, b.Salle().Bouton(9));

  // Released over the chat text: the rich-edit window has no such children.
  ConnexMan& a = b.s->Bot().attache;
  a.BoutonEnfonce();
  b.Salle().PointeSurChat();
  a.Timer1_Timer();
  EXPECT_FALSE(a.BoutonRelache());
  EXPECT_EQ(l.FenetreSalle, b.Salle().Chat());
}

TEST(SalleWin32, LeChatSeLitCommeLaSalleLeTientEtLesTextesRestentEnWindows1252) {
  Banc b;
  b.s->Execute("say Zoé Bonjour à tous €");
  b.s->Execute("line une ligne");
  EXPECT_EQ(b.L().LitTexteChat(), b.s->Salle().TexteChat());  // CR LF line ends, the length exact
  b.L().EnvoieLigne(texte::A("Œuvre à « écouter » ÿ"));
  EXPECT_NE(b.s->Salle().TexteChat().find(texte::A("Robot  : Œuvre à « écouter » ÿ\r\n")), std::string::npos);
  SystemeFenetres& f = b.Salle().Fenetres();
  f.FixeTexte(b.Salle().Saisie(), texte::A("€ été"));
  EXPECT_EQ(f.LitTexte(b.Salle().Saisie(), f.LongueurTexte(b.Salle().Saisie())), texte::A("€ été"));
  EXPECT_EQ(f.LitTexte(b.Salle().Saisie(), 2), texte::A("€ "));  // at most max characters
}

TEST(SalleWin32, LaParoleSuitLesBoutonsReels) {
  Banc b;
  LiaisonSalle& l = b.L();
  EXPECT_FALSE(l.MicroOccupe());
  l.PrendMicro();
  EXPECT_TRUE(b.s->Salle().RobotParle());
  EXPECT_FALSE(IsWindowEnabled(reinterpret_cast<HWND>(b.Salle().Bouton(9))));
  l.LibereMicro();
  EXPECT_FALSE(b.s->Salle().RobotParle());
  b.s->Execute("talk Alice 5");
  EXPECT_TRUE(l.MicroOccupe());  // both talk buttons disabled
  EXPECT_FALSE(IsWindowEnabled(reinterpret_cast<HWND>(b.Salle().Bouton(8))));
}

TEST(SalleWin32, UneFenetreDisparueSeLitVideEtNeFaitRien) {
  Banc b;
  SystemeFenetres& f = b.Salle().Fenetres();
  EXPECT_EQ(f.EnfantSuivant(b.Salle().Salle(), b.Salle().Bouton(9), "Button"), 0u);  // no tenth button
  EXPECT_EQ(f.EnfantSuivant(b.Salle().Salle(), 0, "ListBox"), 0u);
  b.s->Execute("gone");
  LiaisonSalle& l = b.L();
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(b.Salle().Salle())));
  EXPECT_EQ(l.LitTexteChat(), "");
  EXPECT_TRUE(l.MicroOccupe());
  l.EnvoieLigne("encore");
  EXPECT_EQ(f.LongueurTexte(b.Salle().Chat()), 0);
  EXPECT_EQ(f.LitTexte(b.Salle().Chat(), 10), "");
  EXPECT_EQ(f.EnfantSuivant(b.Salle().Salle(), 0, "Button"), 0u);
  EXPECT_EQ(f.LongueurTexte(0), 0);
  EXPECT_FALSE(f.EstActive(0));
}

}  // namespace
}  // namespace melo
#endif
