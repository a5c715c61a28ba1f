// The desktop program's windows without the engine: what they show of a
// view, the boxes answered for a script, the hand pointer, the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QMainWindow>
#include <QPushButton>
#include <fstream>

#include "desktop/Bureau.h"
#include "desktop/Curseur.h"
#include "desktop/FenetresModeles.h"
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
  EXPECT_EQ(Lignes(d.p / "journal"),
            (std::vector<std::string>{"BOX Confirmation | Vous confirmez ?", "ANSWER no", "BOX  | Création",
                                      "ANSWER ok", "BOX Erreur ! | melorama.ini illisible"}));
}

// --- The model-driven windows ---

TEST(FenetresModeles, ChaqueControleDuModeleAUnWidgetDeMemeNom) {
  for (const char* nom : {"TesteMP3", "Annonces", "pref", "DroitsOp", "Aidedroits", "VisuTitres", "DirPathShell", "AideFr"}) {
    auto w = CreeFenetreModele(nom);
    ASSERT_TRUE(w) << nom;
    EXPECT_EQ(w->objectName(), nom);
    EXPECT_FALSE(w->windowTitle().isEmpty()) << nom;
  }
  auto w = CreeFenetreModele("VisuTitres");
  for (int i = 0; i < 26; ++i) EXPECT_TRUE(w->findChild<QLabel*>("Label1_" + QString::number(i))) << i;
  EXPECT_FALSE(CreeFenetreModele("Inconnue"));
}

TEST(FenetresModeles, ValeursAppliqueesTextesListesEtatsEtCases) {
  auto w = CreeFenetreModele("Annonces");
  std::map<std::string, std::string> avant;
  ValeursControles v;
  AjouteListe(v, "Listedesannonces", {"Bienvenue \xe0 tous", "Deux", "Trois"}, 2);
  v.push_back({"Label2", "Ligne \xe0 modifier :"});
  v.push_back({"ajout_annonce", "Valider"});
  v.push_back({"Annuler.Visible", "1"});
  v.push_back({"Command1.Visible", "0"});
  v.push_back({"Nouvannonce", "Deux"});
  AppliqueValeurs(w.get(), v, avant);
  auto* l = w->findChild<QListWidget*>("Listedesannonces");
  ASSERT_EQ(l->count(), 3);
  EXPECT_EQ(l->item(0)->text(), QString::fromUtf8("Bienvenue à tous"));
  EXPECT_EQ(l->currentRow(), 1);
  EXPECT_EQ(w->findChild<QLabel*>("Label2")->text(), QString::fromUtf8("Ligne à modifier :"));
  EXPECT_EQ(w->findChild<QPushButton*>("ajout_annonce")->text(), "Valider");
  EXPECT_FALSE(w->findChild<QWidget*>("Annuler")->isHidden());
  EXPECT_TRUE(w->findChild<QWidget*>("Command1")->isHidden());
  auto* e = w->findChild<QLineEdit*>("Nouvannonce");
  EXPECT_EQ(e->text(), "Deux");

  // The operator types; a copy where the model kept its value leaves the box alone.
  e->setText("Deux et demi");
  AppliqueValeurs(w.get(), v, avant);
  EXPECT_EQ(e->text(), "Deux et demi");
  // Keys not yet handled by the engine: its echo of an older text is ignored.
  e->setProperty(kSaisiesEnCours, 1);
  v[5].valeur = "Deux et";
  AppliqueValeurs(w.get(), v, avant);
  EXPECT_EQ(e->text(), "Deux et demi");
  // The model emptied the box and the list lost a line, nothing selected.
  e->setProperty(kSaisiesEnCours, 0);
  v.clear();
  AjouteListe(v, "Listedesannonces", {"Bienvenue \xe0 tous"}, 0);
  v.push_back({"Nouvannonce", ""});
  AppliqueValeurs(w.get(), v, avant);
  EXPECT_EQ(l->count(), 1);
  EXPECT_TRUE(l->selectedItems().isEmpty());
  EXPECT_EQ(e->text(), "");

  auto p = CreeFenetreModele("pref");
  AppliqueValeurs(p.get(), {{"Option1", "0"}, {"Option2", "1"}, {"Option3", "1"}, {"Option4", "0"}}, avant);
  EXPECT_TRUE(p->findChild<QRadioButton*>("Option2")->isChecked());
  EXPECT_FALSE(p->findChild<QRadioButton*>("Option1")->isChecked());
  EXPECT_TRUE(p->findChild<QRadioButton*>("Option3")->isChecked());
  EXPECT_FALSE(p->findChild<QRadioButton*>("Option4")->isChecked());

  auto t = CreeFenetreModele("VisuTitres");
  AppliqueValeurs(t.get(), {{"Label1(0)", "A"}, {"Label1(25)", "Z"}, {"DebutRecherche.Visible", "1"}}, avant);
  EXPECT_EQ(t->findChild<QLabel*>("Label1_0")->text(), "A");
  EXPECT_EQ(t->findChild<QLabel*>("Label1_25")->text(), "Z");
  EXPECT_FALSE(t->findChild<QWidget*>("DebutRecherche")->isHidden());
}

TEST(FenetresModeles, LeChoixMontreLesDisquesEtLesDossiersDuChemin) {
  Dossier d;
  fs::create_directories(d.p / "data" / "A-Rock");
  fs::create_directories(d.p / "Database");
  auto w = CreeFenetreModele("DirPathShell");
  std::map<std::string, std::string> avant;
  ValeursControles v;
  AjouteListe(v, "Drive1", {"/", "/media/cl\xe9"}, 2);
  v.push_back({"Drive1", "/media/cl\xe9"});
  v.push_back({"Dir1", d.p.string()});
  v.push_back({"Text1", d.p.string() + "/"});
  v.push_back({"trouve.Enabled", "0"});
  AppliqueValeurs(w.get(), v, avant);
  auto* lecteurs = w->findChild<QComboBox*>("Drive1");
  ASSERT_EQ(lecteurs->count(), 2);
  EXPECT_EQ(lecteurs->currentText(), QString::fromUtf8("/media/clé"));
  EXPECT_FALSE(w->findChild<QWidget*>("trouve")->isEnabled());
  auto* dossiers = w->findChild<QListWidget*>("Dir1");
  QStringList chemins;
  for (int i = 0; i < dossiers->count(); ++i) chemins << dossiers->item(i)->data(Qt::UserRole).toString();
  const QString ici = QString::fromStdString(d.p.string());
  // From the root down to the folder, which is the current line, then its sub-folders.
  EXPECT_EQ(chemins.first(), "/");
  EXPECT_EQ(dossiers->currentItem()->data(Qt::UserRole).toString(), ici);
  EXPECT_EQ(chemins.mid(chemins.indexOf(ici) + 1), (QStringList{ici + "/data", ici + "/Database"}));
}

TEST(FenetresModeles, LaCaseDeFermetureLaisseLeModeleDecider) {
  Dossier d;
  Journal j;
  Bureau b(Dans(d.p), j);
  CopieFenetre c{"DroitsOp", "Droits", false, false, {{"nom_owner_ajout", "Nom \xe0 ajouter"}}};
  b.MontreModele(c);
  QWidget* w = b.FenetreModele("DroitsOp");
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Droits");
  EXPECT_EQ(w->findChild<QLineEdit*>("nom_owner_ajout")->text(), QString::fromUtf8("Nom à ajouter"));
  EXPECT_FALSE(w->close());  // the model has not said so
  EXPECT_TRUE(w->isVisible());
  b.FermeModele("DroitsOp");
  EXPECT_FALSE(w->isVisible());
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
