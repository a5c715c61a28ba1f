#include "desktop/Bureau.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/Melorama.h"
#include "desktop/Curseur.h"
#include "desktop/Logo.h"
#include "desktop/Moteur.h"
#include "desktop/SalleDemo.h"
#include "app/qt/Traversee.h"
#include "sim/Etat.h"
#include "support/GestionInstance.h"
#include "ui_ConnexMan.h"
#include "ui_Controle.h"
#include "ui_Principale.h"

namespace melo::bureau {
namespace {

constexpr int kTwipsParPixel = 15;
// The console's height in twips counts its caption and borders; its client
// area is this much smaller.
constexpr int kCadreConsole = 52;
// With a script every box is answered, after this long on screen.
constexpr int kDelaiReponseMs = 300;

QString Q(const std::string& ansi) { return QtDepuisAnsi(ansi); }

void FixeTexte(QLabel* l, const std::string& ansi) {
  const QString t = Q(ansi);
  if (l->text() != t) l->setText(t);
}

}  // namespace

Bureau::Bureau(Options options, Journal& journal) : options_(std::move(options)), journal_(journal) {
  CreeFenetres();
}

Bureau::~Bureau() {
  fin_ = true;
  threadMoteur_.quit();
  threadMoteur_.wait();
}

void Bureau::CreeFenetres() {
  principale_ = std::make_unique<QWidget>();
  uiPrincipale_ = std::make_unique<Ui::Principale>();
  uiPrincipale_->setupUi(principale_.get());
  principale_->setFixedSize(principale_->size());
  uiPrincipale_->Logo->setPixmap(DessineLogo(uiPrincipale_->Logo->width()));
  uiPrincipale_->TexteStocke->setText(QStringLiteral("Le robot musical de votre salle"));
  principale_->installEventFilter(this);
  connect(uiPrincipale_->Connexionroom, &QPushButton::clicked, this,
          [this] { PosteMoteur([](Moteur& m) { m.Connexionroom_Click(); }); });

  attache_ = std::make_unique<QWidget>();
  uiAttache_ = std::make_unique<Ui::ConnexMan>();
  uiAttache_->setupUi(attache_.get());
  attache_->setFixedSize(attache_->size());
  attache_->setWindowModality(Qt::ApplicationModal);
  RelieAttache();

  console_ = std::make_unique<QMainWindow>();
  uiConsole_ = std::make_unique<Ui::Controle>();
  uiConsole_->setupUi(console_.get());
  console_->setFixedWidth(console_->width());
  RelieConsole();

  if (options_.demo) {
    salle_ = std::make_unique<SalleDemo>(boucleSalle_);
    salle_->Evenement = [this](const std::string& e) { journal_.Ecrit(sim::LigneSalle(e)); };
  }
}

void Bureau::Lance() {
  // One copy drives the room from one desktop.
  GestionInstance().TermineAutresInstances(0);
  uiPrincipale_->Version->setText(QStringLiteral("Version 1.64"));
  Centre(principale_.get());
  principale_->show();
  if (salle_) {
    salle_->move(20, 20);
    salle_->show();
  }
  const Hwnd console = fenetres_.Handle(console_.get());
  const Hwnd attache = fenetres_.Handle(attache_.get());
  const auto graine = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch());
  threadMoteur_.setObjectName(QStringLiteral("moteur"));
  threadMoteur_.start();
  // The engine is built on its own thread, so that its timers belong there.
  auto* lanceur = new Guichet;
  lanceur->moveToThread(&threadMoteur_);
  Poste(lanceur, [this, lanceur, console, attache, graine] {
    moteur_ = new Moteur(*this, options_.dossier, console, attache, graine, options_.script.empty());
    connect(&threadMoteur_, &QThread::finished, moteur_->Contexte(), [m = moteur_] { delete m; });
    delete lanceur;
    Moteur* m = moteur_;
    Poste(m->Contexte(), [m] { m->Demarre(); });
  });
}

void Bureau::PosteMoteur(std::function<void(Moteur&)> action) {
  // Before the engine exists nothing of it can be clicked.
  if (!moteur_) return;
  Moteur* m = moteur_;
  Poste(m->Contexte(), [m, a = std::move(action)] { a(*m); });
}

void Bureau::Console(const std::function<void(Melorama&)>& action) {
  PosteMoteur([action](Moteur& m) { m.Execute(action); });
}

void Bureau::Centre(QWidget* w) {
  const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
  w->move(ecran.x() + (ecran.width() - w->width()) / 2, ecran.y() + (ecran.height() - w->height()) / 2);
}

// --- The attach form ---

void Bureau::RelieAttache() {
  attache_->installEventFilter(this);
  uiAttache_->Label1->installEventFilter(this);
}

// --- The console ---

void Bureau::RelieConsole() {
  Ui::Controle& u = *uiConsole_;
  console_->installEventFilter(this);
  auto bouton = [this](QPushButton* b, void (Controle::*clic)()) {
    connect(b, &QPushButton::clicked, this, [this, clic] { Console([clic](Melorama& m) { (m.console.*clic)(); }); });
  };
  bouton(u.Command2, &Controle::Stop);
  bouton(u.Command4, &Controle::Skip);
  bouton(u.Command5, &Controle::Pause);
  bouton(u.Command1, &Controle::Reprise);
  bouton(u.Command7, &Controle::Auto);
  bouton(u.Command3, &Controle::Command3_Click);

  // The boxes' texts follow the keys typed; Enter and clicks are the events.
  auto suitTexte = [this](QLineEdit* e, std::string Controle::*champ) {
    connect(e, &QLineEdit::textEdited, this, [this, champ](const QString& t) {
      Console([champ, a = AnsiDepuisQt(t)](Melorama& m) { m.console.*champ = a; });
    });
  };
  suitTexte(u.Text1, &Controle::Text1);
  suitTexte(u.Text2, &Controle::Text2);
  suitTexte(u.Text3, &Controle::Text3);
  connect(u.Text1, &QLineEdit::returnPressed, this, [this, e = u.Text1] {
    const std::string t = AnsiDepuisQt(e->text());
    e->clear();
    Console([t](Melorama& m) { m.console.Text1_Entree(t); });
  });
  connect(u.Text2, &QLineEdit::returnPressed, this, [this, e = u.Text2] {
    Console([t = AnsiDepuisQt(e->text())](Melorama& m) {
      m.console.Text2 = t;
      m.console.Text2_Entree();
    });
  });
  connect(u.Text3, &QLineEdit::returnPressed, this, [this, e = u.Text3] {
    Console([t = AnsiDepuisQt(e->text())](Melorama& m) {
      m.console.Text3 = t;
      m.console.Text3_Entree();
    });
  });
  for (QWidget* w : {static_cast<QWidget*>(u.Text2), static_cast<QWidget*>(u.Text3), static_cast<QWidget*>(u.Label15),
                     static_cast<QWidget*>(u.Label18), static_cast<QWidget*>(u.Label29),
                     static_cast<QWidget*>(u.Label19)})
    w->installEventFilter(this);

  connect(u.Check1, &QCheckBox::clicked, this,
          [this](bool c) { Console([c](Melorama& m) { m.console.Check1_Change(c); }); });
  connect(u.Check2, &QCheckBox::clicked, this,
          [this](bool c) { Console([c](Melorama& m) { m.console.Check2_Change(c); }); });

  // The volume follows the thumb when it is released, not while it moves.
  auto volume = [this](int v) {
    Console([v](Melorama& m) {
      if (v != m.console.ScrollVolume) m.console.ScrollVolume_Change(v);
    });
  };
  connect(u.ScrollVolume, &QScrollBar::valueChanged, this, [volume, s = u.ScrollVolume](int v) {
    if (!s->isSliderDown()) volume(v);
  });
  connect(u.ScrollVolume, &QScrollBar::sliderReleased, this, [volume, s = u.ScrollVolume] { volume(s->value()); });

  connect(u.mnuQuitter, &QAction::triggered, this, [this] { Console([](Melorama& m) { m.console.Quitter(); }); });
  connect(u.mnuCreationListe, &QAction::triggered, this,
          [this] { Console([](Melorama& m) { m.publication.ListeFichiers_Click(); }); });
  connect(u.mnuChangerRep, &QAction::triggered, this,
          [this] { Console([](Melorama& m) { m.console.ChangerRepertoireData(); }); });
  connect(u.mnuOui, &QAction::triggered, this, [this] { Console([](Melorama& m) { m.console.ToujoursDessusOui(); }); });
  connect(u.mnuNon, &QAction::triggered, this, [this] { Console([](Melorama& m) { m.console.ToujoursDessusNon(); }); });
  auto menu = [this](QAction* a, void (Controle::*clic)()) {
    connect(a, &QAction::triggered, this, [this, clic] { Console([clic](Melorama& m) { (m.console.*clic)(); }); });
  };
  menu(u.mnuAide, &Controle::Aide_Click);
  menu(u.mnuVerifier, &Controle::verifierMP3_Click);
  menu(u.mnuDroits, &Controle::Droits_Click);
  menu(u.mnuPreferences, &Controle::Preferences_Click);
}

// --- Events of the windows ---

bool Bureau::eventFilter(QObject* objet, QEvent* e) {
  if (fin_) return false;
  Ui::Controle& u = *uiConsole_;
  const QEvent::Type t = e->type();
  if (objet == principale_.get() && t == QEvent::Close) Termine();
  if (objet == attache_.get() || objet == uiAttache_->Label1) {
    const bool gauche = (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) &&
                        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    if (t == QEvent::Close) Termine();
    if (t == QEvent::WindowActivate) PosteMoteur([](Moteur& m) { m.AttacheActivation(); });
    if (t == QEvent::MouseButtonPress && gauche) {
      // The form keeps the mouse until the release, wherever it goes.
      attache_->grabMouse(CurseurMain(options_.dossier / "H_MOVE.CUR"));
      PosteMoteur([](Moteur& m) { m.AttacheEnfonce(); });
      return true;
    }
    if (t == QEvent::MouseButtonRelease && gauche) {
      attache_->releaseMouse();
      PosteMoteur([](Moteur& m) { m.AttacheRelache(); });
      return true;
    }
  }
  if (objet == console_.get()) {
    if (t == QEvent::Close) {
      e->ignore();  // "Quitter" is the only way out
      return true;
    }
    if (t == QEvent::WindowActivate) Console([](Melorama& m) { m.console.Activation(); });
  }
  if (FiltreModele(objet, e)) return true;
  FiltreSourisModele(objet, e);
  if (t == QEvent::MouseButtonPress) {
    if (objet == u.Text2) Console([](Melorama& m) { m.console.Text2_Click(); });
    if (objet == u.Text3) Console([](Melorama& m) { m.console.Text3_Click(); });
  }
  if (t == QEvent::MouseButtonRelease) {
    if (objet == u.Label15 || objet == u.Label18) Console([](Melorama& m) { m.console.LabelParler_Click(); });
    if (objet == u.Label29) Console([](Melorama& m) { m.console.Label29_Click(); });
    if (objet == u.Label19) Console([](Melorama& m) { m.console.Label19_Click(); });
  }
  return QObject::eventFilter(objet, e);
}

// --- What the engine shows ---

void Bureau::Applique(const VueBot& v) {
  const bool premiere = !vueRecue_;
  uiPrincipale_->Connexionroom->setText(Q(v.legende));
  if (v.attacheVisible && !attache_->isVisible()) {
    Centre(attache_.get());
    attache_->show();
    attache_->raise();
    attache_->activateWindow();
  } else if (!v.attacheVisible && attache_->isVisible()) {
    attache_->releaseMouse();
    attache_->hide();
  }
  principale_->setVisible(v.principaleVisible);
  AppliqueConsole(v);
  if (premiere || v.consoleVisible != vue_.consoleVisible) {
    if (v.consoleVisible) {
      Centre(console_.get());
      console_->show();
      console_->raise();
      console_->activateWindow();
    } else {
      console_->hide();
    }
  }
  vue_ = v;
  vueRecue_ = true;
}

void Bureau::AppliqueConsole(const VueBot& v) {
  Ui::Controle& u = *uiConsole_;
  const bool premiere = !vueRecue_;
  FixeTexte(u.Label3, v.Label3);
  FixeTexte(u.Label4, v.Label4);
  FixeTexte(u.Label5, v.Label5);
  FixeTexte(u.Label14, v.Label14);
  FixeTexte(u.Titre, v.Titre);
  FixeTexte(u.interprete, v.interprete);
  FixeTexte(u.Album, v.Album);
  FixeTexte(u.Duree, v.Duree);
  FixeTexte(u.Label11, v.Label11);
  FixeTexte(u.Label8, v.Label8);
  FixeTexte(u.Label13, v.Label13);
  FixeTexte(u.Label9, v.Label9);
  FixeTexte(u.Label24, v.Label24);
  FixeTexte(u.Label26, v.Label26);
  FixeTexte(u.ValeurVolume, v.ValeurVolume);
  // A box is rewritten only when the engine changed its text, so that what
  // the operator is typing is not overwritten.
  auto boite = [&](QLineEdit* e, const std::string& nouveau, const std::string& ancien) {
    if ((premiere || nouveau != ancien) && AnsiDepuisQt(e->text()) != nouveau) e->setText(Q(nouveau));
  };
  boite(u.Text1, v.Text1, vue_.Text1);
  boite(u.Text2, v.Text2, vue_.Text2);
  boite(u.Text3, v.Text3, vue_.Text3);
  {
    const QSignalBlocker b1(u.Check1), b2(u.Check2), b3(u.ScrollVolume);
    u.Check1->setChecked(v.Check1);
    u.Check2->setChecked(v.Check2);
    if (!u.ScrollVolume->isSliderDown()) u.ScrollVolume->setValue(v.ScrollVolume);
  }
  for (QWidget* w : {static_cast<QWidget*>(u.Label17), static_cast<QWidget*>(u.Text2), static_cast<QWidget*>(u.Label16)})
    w->setVisible(v.PeriodeVisible);
  for (QWidget* w : {static_cast<QWidget*>(u.Label32), static_cast<QWidget*>(u.Text3), static_cast<QWidget*>(u.Label31)})
    w->setVisible(v.SilenceVisible);
  u.mnuOui->setChecked(v.MarqueOui);
  u.mnuNon->setChecked(v.MarqueNon);
  // The publication panel and the console's height follow the engine, in twips.
  u.Frame1->move(u.Frame1->x(), v.Frame1Top / kTwipsParPixel);
  u.Frame1->raise();
  const int hauteur = v.Hauteur / kTwipsParPixel - kCadreConsole;
  if (console_->height() != hauteur) console_->setFixedHeight(hauteur);
}

QWidget* Bureau::ParentBoite() {
  if (console_->isVisible()) return console_.get();
  if (principale_->isVisible()) return principale_.get();
  return nullptr;
}

Reponse Bureau::Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons) {
  journal_.Ecrit(sim::LigneBoite(texte, titre, options_.dossier));
  QMessageBox boite(ParentBoite());
  boite.setWindowTitle(titre.empty() ? QStringLiteral("Melorama") : Q(titre));
  boite.setText(Q(texte));
  boite.setIcon(icone == Icone::Erreur        ? QMessageBox::Critical
                : icone == Icone::Question    ? QMessageBox::Question
                : icone == Icone::Information ? QMessageBox::Information
                                              : QMessageBox::NoIcon);
  struct Choix {
    QAbstractButton* bouton;
    Reponse reponse;
    const char* mot;
  };
  std::vector<Choix> choix;
  auto ajoute = [&](const char* legende, QMessageBox::ButtonRole role, Reponse r, const char* mot) {
    choix.push_back({boite.addButton(QString::fromUtf8(legende), role), r, mot});
  };
  if (boutons == Boutons::OuiNon) {
    ajoute("Oui", QMessageBox::YesRole, Reponse::Oui, "yes");
    ajoute("Non", QMessageBox::NoRole, Reponse::Non, "no");
  } else {
    ajoute("OK", QMessageBox::AcceptRole, Reponse::Ok, "ok");
    if (boutons != Boutons::Ok) ajoute("Annuler", QMessageBox::RejectRole, Reponse::Annuler, "cancel");
  }
  const Choix& parDefaut = boutons == Boutons::OkAnnulerDefautAnnuler ? choix.back() : choix.front();
  boite.setDefaultButton(static_cast<QPushButton*>(parDefaut.bouton));
  boite.setEscapeButton(choix.back().bouton);
  if (!options_.script.empty()) {
    // The script's queued answer, or the default button, as the operator would.
    std::string mot;
    if (choix.size() > 1) {
      std::lock_guard<std::mutex> l(verrou_);
      if (!reponses_.empty()) {
        mot = reponses_.front();
        reponses_.pop_front();
      }
    }
    QAbstractButton* clic = mot.empty()                  ? parDefaut.bouton
                            : mot == "yes" || mot == "ok" ? choix.front().bouton
                                                          : choix.back().bouton;
    QTimer::singleShot(kDelaiReponseMs, &boite, [clic] { clic->click(); });
  }
  boite.exec();
  for (const Choix& c : choix) {
    if (boite.clickedButton() != c.bouton) continue;
    if (choix.size() > 1) journal_.Ecrit(std::string("ANSWER ") + c.mot);
    return c.reponse;
  }
  // Closed by its window's close box: the escape button's answer.
  if (choix.size() > 1) journal_.Ecrit(std::string("ANSWER ") + choix.back().mot);
  return choix.back().reponse;
}

void Bureau::RepondraBoite(std::string mot) {
  std::lock_guard<std::mutex> l(verrou_);
  reponses_.push_back(std::move(mot));
}

void Bureau::ChoisiraRepertoire(std::optional<std::string> chemin) {
  std::lock_guard<std::mutex> l(verrou_);
  choix_.push_back(std::move(chemin));
}

void Bureau::EvenementLecteur(const std::string& e) {
  const size_t esp = e.find(' ');
  journal_.Ecrit(e.substr(0, esp + 1) + sim::CheminRelatif(e.substr(esp + 1), options_.dossier));
}

void Bureau::Termine(int statut) {
  // Ending the program means ending the process at once: nothing else runs.
  journal_.Ecrit("EXIT");
  journal_.Vide();
  std::fflush(nullptr);
  std::_Exit(statut);
}

}  // namespace melo::bureau
