// The desktop program's windows without the engine: what they show of a
// view, the boxes answered for a script, the hand pointer, the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <fstream>

#include "desktop/Bureau.h"
#include "desktop/Curseur.h"
#include "desktop/Options.h"
#include "fixtures/CurseurMain.h"
#include "ui_Controle.h"

namespace melo::bureau {
namespace {

namespace fs = std::filesystem;

struct Dossier {
  fs::path p = fs::temp_directory_path() / ("melo-bureau-" + std::to_string(::getpid()));
  Dossier() { fs::create_directories(p); }
  ~Dossier() { fs::remove_all(p); }
};

Options Dans(const fs::path& dossier) {
  Options o;
  o.dossier = dossier;
  return o;
}

std::vector<std::string> Lignes(const fs::path& f) {
  std::ifstream in(f);
  std::vector<std::string> r;
  for (std::string l; std::getline(in, l);) r.push_back(l.substr(l.find(']') + 2));
  return r;
}

TEST(Bureau, LaConsoleMontreLaVueSansEcraserCeQueLOperateurTape) {
  Dossier d;
  Journal j;
  Bureau b(Dans(d.p), j);
  Ui::Controle& u = b.UiConsole();
  VueBot v;
  v.consoleVisible = true;
  v.Titre = "Caf\xe9";  // Windows-1252
  v.Text2 = "120";
  v.Text3 = "120";
  v.PeriodeVisible = false;
  v.SilenceVisible = true;
  v.Check2 = true;
  v.MarqueOui = true;
  v.Frame1Top = 120;
  v.Hauteur = 6000;
  v.ScrollVolume = 75;
  b.Applique(v);
  EXPECT_EQ(u.Titre->text(), QString::fromUtf8("Café"));
  EXPECT_TRUE(u.Text2->isHidden());
  EXPECT_TRUE(u.Label17->isHidden());
  EXPECT_FALSE(u.Text3->isHidden());
  EXPECT_TRUE(u.Check2->isChecked());
  EXPECT_TRUE(u.mnuOui->isChecked());
  EXPECT_FALSE(u.mnuNon->isChecked());
  EXPECT_EQ(u.ScrollVolume->value(), 75);
  EXPECT_EQ(u.Frame1->y(), 8);  // brought into view
  EXPECT_EQ(b.Console()->height(), 6000 / 15 - 52);

  // The operator types in a box; a view where the engine left it alone keeps it.
  u.Text3->setText("4");
  v.Titre = "Autre";
  b.Applique(v);
  EXPECT_EQ(u.Text3->text(), "4");
  v.Text3 = "";  // the engine emptied it (a click in the box)
  b.Applique(v);
  EXPECT_EQ(u.Text3->text(), "");
  v.Frame1Top = 8000;
  v.Hauteur = 8430;
  b.Applique(v);
  EXPECT_GE(u.Frame1->y(), b.Console()->centralWidget()->height());  // out of view
  EXPECT_EQ(b.Console()->height(), 510);
}

TEST(Bureau, LaCaseDeFermetureDeLaConsoleEstRefusee) {
  Dossier d;
  Journal j;
  Bureau b(Dans(d.p), j);
  VueBot v;
  v.consoleVisible = true;
  b.Applique(v);
  ASSERT_TRUE(b.Console()->isVisible());
  EXPECT_FALSE(b.Console()->close());
  EXPECT_TRUE(b.Console()->isVisible());
}

TEST(Bureau, AvecUnScriptChaqueBoiteEstRepondueEtJournalisee) {
  Dossier d;
  Journal j;
  ASSERT_TRUE(j.Ouvre((d.p / "journal").string()));
  Options o = Dans(d.p);
  o.script = "x.sim";
  Bureau b(o, j);
  b.RepondraBoite("no");
  EXPECT_EQ(b.Message("Vous confirmez ?", "Confirmation", Icone::Question, Boutons::OuiNon), Reponse::Non);
  // No queued answer: the default button, as the operator's Enter.
  EXPECT_EQ(b.Message("Cr\xe9" "ation", "", Icone::Information, Boutons::OkAnnuler), Reponse::Ok);
  EXPECT_EQ(b.Message((d.p / "melorama.ini").string() + " illisible", "Erreur !", Icone::Erreur, Boutons::Ok), Reponse::Ok);
  b.ChoisiraRepertoire(std::string("musique"));
  EXPECT_EQ(b.ChoisitRepertoireData(), (d.p / "musique").string() + "/");
  EXPECT_EQ(Lignes(d.p / "journal"),
            (std::vector<std::string>{"BOX Confirmation | Vous confirmez ?", "ANSWER no", "BOX  | Création",
                                      "ANSWER ok", "BOX Erreur ! | melorama.ini illisible", "CHOOSER"}));
}

TEST(Curseur, LeFichierDuDossierOuLaMainStandard) {
  Dossier d;
  EXPECT_EQ(CurseurMain(d.p / "H_MOVE.CUR").shape(), Qt::PointingHandCursor);  // missing
  std::ofstream(d.p / "abime.cur") << "not a cursor at all, just some bytes";
  EXPECT_EQ(CurseurMain(d.p / "abime.cur").shape(), Qt::PointingHandCursor);
  fixtures::EcritCurseurMain(d.p / "H_MOVE.CUR");
  const QCursor c = CurseurMain(d.p / "H_MOVE.CUR");
  EXPECT_EQ(c.shape(), Qt::BitmapCursor);
  EXPECT_EQ(c.hotSpot(), QPoint(11, 11));
  EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
}

TEST(Options, LigneDeCommande) {
  Dossier d;
  struct Cas {
    std::vector<const char*> args;
    std::string erreur;
  };
  const std::string dir = d.p.string();
  const std::vector<Cas> cas = {
      {{"melorama", "--dir", dir.c_str(), "--script", "s.sim", "--journal", "-"}, ""},
      {{"melorama", "--bogus"}, "unknown option --bogus"},
      {{"melorama", "--dir"}, "--dir needs a value"},
      {{"melorama", "--dir", "/nonexistent/folder"}, "not a folder: /nonexistent/folder"},
  };
  for (const Cas& c : cas) {
    Options o = Dans(d.p);
    EXPECT_EQ(LitOptions(static_cast<int>(c.args.size()), c.args.data(), o), c.erreur) << c.args[1];
  }
  Options o = Dans(".");
  const char* args[] = {"melorama", "--dir", dir.c_str(), "--script", "s.sim"};
  ASSERT_EQ(LitOptions(5, args, o), "");
  EXPECT_TRUE(o.demo);  // a script plays in the demonstration room
  EXPECT_EQ(o.dossier, d.p);
}

}  // namespace
}  // namespace melo::bureau

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
