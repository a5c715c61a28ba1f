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

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <cctype>

#include "app/ListeFenetres.h"
#include "desktop/qt/Bureau.h"
#include "desktop/qt/Curseur.h"
#include "desktop/qt/Liaison.h"
#include "fixtures/CurseurMain.h"
#include "host/Options.h"

namespace melo::bureau {
namespace {

namespace fs = std::filesystem;

struct Dossier {
  fs::path p = fs::temp_directory_path() / ("melo-bureau-" + std::to_string(::getpid()));
  Dossier() { fs::create_directories(p); }
  ~Dossier() { fs::remove_all(p); }
};

using hote::LitOptions;
using hote::Options;

Options Dans(const fs::path& dossier) {
  Options o;
  o.dossier = dossier;
  return o;
}


// The console as the host copies it from its model.
hote::CopieFenetre Console(ValeursControles v) {
  return {"Controle", " Melorama", "", true, false, false, std::move(v)};
}

TEST(Bureau, LaConsoleMontreSaCopieSansEcraserCeQueLOperateurTape) {
  Dossier d;
  hote::Journal j;
  Bureau b(Dans(d.p), j);
  auto* c = static_cast<QMainWindow*>(b.Fenetre("Controle"));
  using P = Propriete;
  ValeursControles v = {{"Titre", "Caf\xe9"},        {"Text2", "120"},
                        {"Text3", "120"},            VisibleSi("Text2", false),
                        VisibleSi("Label17", false), VisibleSi("Text3", true),
                        {"Check2", "1"},             {"mnuOui", "1"},
                        {"mnuNon", "0"},             Nombre("Frame1", P::Haut, 120),
                        Nombre("Controle", P::Hauteur, 6000), Nombre("ScrollVolume", P::Min, 0),
                        Nombre("ScrollVolume", P::Max, 200), {"ScrollVolume", "150"}};
  b.Montre(Console(v));
  auto enfant = [c](const char* n) { return c->findChild<QWidget*>(n); };
  EXPECT_EQ(c->findChild<QLabel*>("Titre")->text(), QString::fromUtf8("Café"));
  EXPECT_TRUE(enfant("Text2")->isHidden());
  EXPECT_TRUE(enfant("Label17")->isHidden());
  EXPECT_FALSE(enfant("Text3")->isHidden());
  EXPECT_TRUE(c->findChild<QCheckBox*>("Check2")->isChecked());
  EXPECT_TRUE(c->findChild<QAction*>("mnuOui")->isChecked());
  EXPECT_FALSE(c->findChild<QAction*>("mnuNon")->isChecked());
  EXPECT_EQ(c->findChild<QScrollBar*>("ScrollVolume")->maximum(), 200);  // the model's range
  EXPECT_EQ(c->findChild<QScrollBar*>("ScrollVolume")->value(), 150);
  EXPECT_EQ(enfant("Frame1")->y(), 8);  // brought into view
  EXPECT_EQ(c->height(), 6000 / 15 - 52);

  // The operator types in a box; a copy where the engine left it alone keeps it.
  auto* text3 = c->findChild<QLineEdit*>("Text3");
  text3->setText("4");
  v[0].valeur = "Autre";
  b.Actualise(Console(v));
  EXPECT_EQ(text3->text(), "4");
  v[2].valeur = "";  // the engine emptied it (a click in the box)
  b.Actualise(Console(v));
  EXPECT_EQ(text3->text(), "");
  v[9].valeur = "8000";
  v[10].valeur = "8430";
  b.Actualise(Console(v));
  EXPECT_GE(enfant("Frame1")->y(), c->centralWidget()->height());  // out of view
  EXPECT_EQ(c->height(), 510);
}

TEST(Bureau, LaCaseDeFermetureDeLaConsoleEstRefusee) {
  Dossier d;
  hote::Journal j;
  Bureau b(Dans(d.p), j);
  b.Montre(Console({}));
  QWidget* c = b.Fenetre("Controle");
  ASSERT_TRUE(c->isVisible());
  EXPECT_FALSE(c->close());
  EXPECT_TRUE(c->isVisible());
  b.Cache("Controle");
  EXPECT_FALSE(c->isVisible());
}

TEST(Bureau, LaBoiteEstRepondueParLeBoutonDuScript) {
  Dossier d;
  hote::Journal j;
  Bureau b(Dans(d.p), j);
  EXPECT_EQ(b.Message("Vous confirmez ?", "Confirmation", Icone::Question, Boutons::OuiNon, Reponse::Non), Reponse::Non);
  EXPECT_EQ(b.Message("Cr\xe9" "ation", "", Icone::Information, Boutons::OkAnnulerDefautAnnuler, Reponse::Ok),
            Reponse::Ok);
  EXPECT_EQ(b.Message("Erreur", "Erreur !", Icone::Erreur, Boutons::Ok, Reponse::Ok), Reponse::Ok);
}

// Every window and control of the one list has its widget, of its kind, in
// the forms; every control a form binds is in the list.
TEST(Liaison, LesFormesSuiventLaListeDesFenetres) {
  for (const DescriptionFenetre& f : ListeFenetres()) {
    auto w = CreeFenetre(f.nom);
    ASSERT_TRUE(w) << f.nom;
    EXPECT_EQ(w->objectName().toStdString(), f.nom);
    EXPECT_FALSE(w->windowTitle().isEmpty()) << f.nom;
    for (const DescriptionControle& c : f.controles) {
      QObject* o = Controle(w.get(), c.nom);
      ASSERT_TRUE(o) << f.nom << " " << c.nom;
      const bool bonGenre = c.genre == GenreControle::Menu      ? qobject_cast<QAction*>(o) != nullptr
                            : c.genre == GenreControle::Bouton  ? qobject_cast<QPushButton*>(o) != nullptr
                            : c.genre == GenreControle::Case    ? qobject_cast<QCheckBox*>(o) != nullptr
                            : c.genre == GenreControle::Option  ? qobject_cast<QRadioButton*>(o) != nullptr
                            : c.genre == GenreControle::Saisie  ? qobject_cast<QLineEdit*>(o) != nullptr
                            : c.genre == GenreControle::Combo   ? qobject_cast<QComboBox*>(o) != nullptr
                            : c.genre == GenreControle::Defilement ? qobject_cast<QScrollBar*>(o) != nullptr
                            : c.genre == GenreControle::Liste || c.genre == GenreControle::Dossiers
                                ? qobject_cast<QListWidget*>(o) != nullptr
                            : c.genre == GenreControle::Etiquette || c.genre == GenreControle::Image
                                ? qobject_cast<QLabel*>(o) != nullptr
                                : qobject_cast<QWidget*>(o) != nullptr;
      EXPECT_TRUE(bonGenre) << f.nom << " " << c.nom;
    }
    auto liste = [&](const QString& n) {
      const std::string s = n.toStdString();
      const size_t u = s.rfind('_');
      const bool tableau = u != std::string::npos && u + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[u + 1]));
      return f.Controle(tableau ? s.substr(0, u) + "(" + s.substr(u + 1) + ")" : s) != nullptr;
    };
    for (QObject* o : w->findChildren<QObject*>()) {
      if (o->objectName().isEmpty() || o->objectName().startsWith("qt_")) continue;  // Qt's own parts
      const bool lie = qobject_cast<QAbstractButton*>(o) || qobject_cast<QLineEdit*>(o) || qobject_cast<QListWidget*>(o) ||
                       qobject_cast<QComboBox*>(o) || qobject_cast<QScrollBar*>(o) ||
                       (qobject_cast<QAction*>(o) && !qobject_cast<QAction*>(o)->menu());
      if (lie) {
        EXPECT_TRUE(liste(o->objectName())) << f.nom << " " << o->objectName().toStdString();
      }
    }
  }
  EXPECT_FALSE(CreeFenetre("Inconnue"));
}

// --- The model-driven windows ---

TEST(Liaison, ValeursAppliqueesTextesListesEtatsEtCases) {
  auto w = CreeFenetre("Annonces");
  std::map<std::string, std::string> avant;
  ValeursControles v;
  AjouteListe(v, "Listedesannonces", {"Bienvenue \xe0 tous", "Deux", "Trois"}, 2);
  v.push_back({"Label2", "Ligne \xe0 modifier :"});
  v.push_back({"ajout_annonce", "Valider"});
  v.push_back(VisibleSi("Annuler", true));
  v.push_back(VisibleSi("Command1", false));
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

  auto p = CreeFenetre("pref");
  AppliqueValeurs(p.get(), {{"Option1", "0"}, {"Option2", "1"}, {"Option3", "1"}, {"Option4", "0"}}, avant);
  EXPECT_TRUE(p->findChild<QRadioButton*>("Option2")->isChecked());
  EXPECT_FALSE(p->findChild<QRadioButton*>("Option1")->isChecked());
  EXPECT_TRUE(p->findChild<QRadioButton*>("Option3")->isChecked());
  EXPECT_FALSE(p->findChild<QRadioButton*>("Option4")->isChecked());

  auto t = CreeFenetre("VisuTitres");
  AppliqueValeurs(t.get(), {{"Label1(0)", "A"}, {"Label1(25)", "Z"}, VisibleSi("DebutRecherche", true)}, avant);
  EXPECT_EQ(t->findChild<QLabel*>("Label1_0")->text(), "A");
  EXPECT_EQ(t->findChild<QLabel*>("Label1_25")->text(), "Z");
  EXPECT_FALSE(t->findChild<QWidget*>("DebutRecherche")->isHidden());
}

TEST(Liaison, LeChoixMontreLesDisquesEtLesDossiersDuChemin) {
  Dossier d;
  fs::create_directories(d.p / "data" / "A-Rock");
  fs::create_directories(d.p / "Database");
  auto w = CreeFenetre("DirPathShell");
  std::map<std::string, std::string> avant;
  ValeursControles v;
  AjouteListe(v, "Drive1", {"/", "/media/cl\xe9"}, 2);
  v.push_back({"Drive1", "/media/cl\xe9"});
  v.push_back({"Dir1", d.p.string()});
  v.push_back({"Text1", d.p.string() + "/"});
  v.push_back(ActifSi("trouve", false));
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

TEST(Liaison, LaCaseDeFermetureLaisseLeModeleDecider) {
  Dossier d;
  hote::Journal j;
  Bureau b(Dans(d.p), j);
  b.Montre({"DroitsOp", "Droits", "", true, false, false, {{"nom_owner_ajout", "Nom \xe0 ajouter"}}});
  QWidget* w = b.Fenetre("DroitsOp");
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Droits");
  EXPECT_EQ(w->findChild<QLineEdit*>("nom_owner_ajout")->text(), QString::fromUtf8("Nom à ajouter"));
  EXPECT_FALSE(w->close());  // the model has not said so
  EXPECT_TRUE(w->isVisible());
  b.Cache("DroitsOp");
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
  // Offscreen unless a platform is named (the thread-sanitizer stage runs
  // them on its X server).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
