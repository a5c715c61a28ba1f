// The model-driven windows on the GUI thread: shown from the engine's copies,
// their events posted to the engine, and the script's operator of the chooser.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/Melorama.h"
#include "app/qt/Traversee.h"
#include "desktop/Bureau.h"
#include "desktop/FenetresModeles.h"
#include "desktop/Moteur.h"
#include "sim/Etat.h"

namespace melo::bureau {
namespace {

using Action = std::function<void(Melorama&)>;

// The title bar's close button of each window, as its model hears it.
Action FermetureDe(const std::string& nom) {
  // Built once, on the first call. A name outside the map yields an empty Action, which callers
  // test. DirPathShell is absent because its closing goes to the engine's chooser.
  static const std::map<std::string, Action> fermetures = {
      {"TesteMP3", [](Melorama& m) { m.testeMP3.Fermeture(); }},
      {"Annonces", [](Melorama& m) { m.editeurAnnonces.Fermeture(); }},
      {"pref", [](Melorama& m) { m.preferences.Fermeture(); }},
      {"DroitsOp", [](Melorama& m) { m.droitsOp.Fermeture(); }},
      {"Aidedroits", [](Melorama& m) { m.droitsOp.aide.Fermeture(); }},
      {"VisuTitres", [](Melorama& m) { m.visuTitres.Fermeture(); }},
      {"AideFr", [](Melorama& m) { m.aideFr.Fermeture(); }}};
  const auto f = fermetures.find(nom);
  return f == fermetures.end() ? Action() : f->second;
}

template <class W>
W* Enfant(QWidget* w, const char* nom) {
  // Searches descendants by objectName and returns null if there is none. RelieModele uses list,
  // box and chooser results without checking, so those names must exist.
  return w->findChild<W*>(QString::fromLatin1(nom));
}

// Rows are 1-based: the first item gives 1.
int Ligne(QListWidget* l, QListWidgetItem* i) { return l->row(i) + 1; }

}  // namespace

// Windows are created lazily and cached by name, so the filter and the signals are wired once, on
// creation. A name CreateFenetreModele rejects gives null.
QWidget* Bureau::FenetreModele(const std::string& nom) {
  auto f = modeles_.find(nom);
  if (f != modeles_.end()) return f->second.get();
  auto w = CreeFenetreModele(nom);
  if (!w) return nullptr;
  w->installEventFilter(this);
  RelieModele(nom, w.get());
  return modeles_.emplace(nom, std::move(w)).first->second.get();
}

void Bureau::MontreModele(const CopieFenetre& c) {
  QWidget* w = FenetreModele(c.nom);
  if (!w) return;
  // Values are applied before showing, so the window never appears with stale content.
  ActualiseModele(c);
  if (!w->isVisible()) {
    // Modality and position are set only while the window is hidden; re-showing a visible window
    // keeps it where it was.
    w->setWindowModality(c.modale ? Qt::ApplicationModal : Qt::NonModal);
    // The verification and the preferences open at the console's corner.
    if ((c.nom == "TesteMP3" || c.nom == "pref") && console_->isVisible())
      w->move(console_->frameGeometry().topLeft());
    else
      Centre(w);
  }
  w->show();
  w->raise();
  w->activateWindow();
  if (c.dessus) fenetres_.Dessus(fenetres_.Handle(w), true);
  // With a script, the chooser is worked automatically each time it is shown.
  if (c.nom == "DirPathShell" && !options_.script.empty()) OperateurChoix();
}

void Bureau::ActualiseModele(const CopieFenetre& c) {
  QWidget* w = FenetreModele(c.nom);
  if (!w) return;
  const QString titre = QtDepuisAnsi(c.caption);
  if (w->windowTitle() != titre) w->setWindowTitle(titre);
  // The per-window view entry is created on first use; FermeModele erases it, so a reopened window
  // starts afresh.
  AppliqueValeurs(w, c.controles, vuesModeles_[c.nom]);
}

void Bureau::FermeModele(const std::string& nom) {
  auto f = modeles_.find(nom);
  if (f == modeles_.end()) return;
  // Hidden, not destroyed, so the wiring made at creation survives.
  f->second->hide();
  vuesModeles_.erase(nom);
}

bool Bureau::FiltreModele(QObject* objet, QEvent* e) {
  for (auto& [nom, w] : modeles_) {
    if (objet != w.get()) continue;
    if (e->type() == QEvent::Close) {
      // The model decides whether its window closes.
      e->ignore();
      if (nom == "DirPathShell") PosteMoteur([](Moteur& m) { m.Choix([](DirPathShell& d) { d.Fermeture(); }); });
      else if (Action a = FermetureDe(nom)) Console(a);
      return true;
    }
    // These two are put back on top each time they are activated.
    if (e->type() == QEvent::WindowActivate && (nom == "AideFr" || nom == "VisuTitres"))
      fenetres_.Dessus(fenetres_.Handle(w.get()), true);
    return false;
  }
  return false;
}

// Each key typed in a box is posted; the box keeps its text until the
// engine has handled them all.
void Bureau::SuitSaisie(QLineEdit* e, std::function<void(Melorama&, const std::string&)> change) {
  // A counter kept in the kSaisiesEnCours property goes up on each edit and down only after the
  // engine has run the change and posted back: three quick keys take it to 3, then back to 0. The
  // QPointer skips the decrement if the box is gone by then.
  connect(e, &QLineEdit::textEdited, this, [this, e, change](const QString& t) {
    e->setProperty(kSaisiesEnCours, e->property(kSaisiesEnCours).toInt() + 1);
    QPointer<QLineEdit> boite(e);
    PosteMoteur([this, boite, change, utf8 = t.toUtf8().toStdString()](Moteur& m) {
      // Capturing by reference works because Execute calls the action before returning.
      m.Execute([&](Melorama& b) { change(b, utf8); });
      Poste(this, [boite] {
        if (boite) boite->setProperty(kSaisiesEnCours, boite->property(kSaisiesEnCours).toInt() - 1);
      });
    });
  });
}

void Bureau::RelieModele(const std::string& nom, QWidget* w) {
  // A missing button is skipped silently, unlike a missing list.
  auto clic = [this, w](const char* bouton, Action a) {
    if (auto* b = Enfant<QAbstractButton>(w, bouton))
      connect(b, &QAbstractButton::clicked, this, [this, a] { Console(a); });
  };
  auto liste = [this, w](const char* nom, std::function<void(Melorama&, int)> a) {
    auto* l = Enfant<QListWidget>(w, nom);
    // The row is computed on the GUI thread at click time and passed by value.
    connect(l, &QListWidget::itemClicked, this, [this, l, a](QListWidgetItem* i) {
      Console([a, n = Ligne(l, i)](Melorama& m) { a(m, n); });
    });
    return l;
  };
  if (nom == "TesteMP3") {
    clic("Command1", [](Melorama& m) { m.testeMP3.Command1_Click(); });
  } else if (nom == "Annonces") {
    liste("Listedesannonces", [](Melorama& m, int n) { m.editeurAnnonces.Listedesannonces_Click(n); });
    SuitSaisie(Enfant<QLineEdit>(w, "Nouvannonce"),
               [](Melorama& m, const std::string& t) { m.editeurAnnonces.Nouvannonce_Change(t); });
    clic("ajout_annonce", [](Melorama& m) { m.editeurAnnonces.ajout_annonce_Click(); });
    clic("Command1", [](Melorama& m) { m.editeurAnnonces.Command1_Click(); });
    clic("Command2", [](Melorama& m) { m.editeurAnnonces.Command2_Click(); });
    clic("Annuler", [](Melorama& m) { m.editeurAnnonces.Annuler_Click(); });
  } else if (nom == "pref") {
    clic("Option1", [](Melorama& m) { m.preferences.Option1_Click(); });
    clic("Option2", [](Melorama& m) { m.preferences.Option2_Click(); });
    clic("Option3", [](Melorama& m) { m.preferences.Option3_Click(); });
    clic("Option4", [](Melorama& m) { m.preferences.Option4_Click(); });
    SuitSaisie(Enfant<QLineEdit>(w, "Text1"), [](Melorama& m, const std::string& t) { m.preferences.Text1_Change(t); });
    clic("Command1", [](Melorama& m) { m.preferences.Command1_Click(); });
    clic("Command2", [](Melorama& m) { m.preferences.Command2_Click(); });
  } else if (nom == "DroitsOp") {
    liste("Listowners", [](Melorama& m, int n) { m.droitsOp.Listowners_Click(n); });
    auto* e = Enfant<QLineEdit>(w, "nom_owner_ajout");
    // Lets a mouse press in the box reach FiltreSourisModele.
    e->installEventFilter(this);
    SuitSaisie(e, [](Melorama& m, const std::string& t) { m.droitsOp.nom_owner_ajout_Change(t); });
    clic("ajouter_owner", [](Melorama& m) { m.droitsOp.ajouter_owner_Click(); });
    clic("supprimer_owner", [](Melorama& m) { m.droitsOp.supprimer_owner_Click(); });
    clic("Command3", [](Melorama& m) { m.droitsOp.Command3_Click(); });
  } else if (nom == "VisuTitres") {
    for (int i = 0; i < VisuTitres::kTuiles; ++i)
      Enfant<QLabel>(w, ("Label1_" + std::to_string(i)).c_str())->installEventFilter(this);
    SuitSaisie(Enfant<QLineEdit>(w, "Recherche"), [](Melorama& m, const std::string& t) { m.visuTitres.Recherche_Change(t); });
    clic("Command1", [](Melorama& m) { m.visuTitres.Command1_Click(); });
    auto* l = liste("ListeFichiers", [](Melorama& m, int n) { m.visuTitres.ListeFichiers_Click(n); });
    connect(l, &QListWidget::itemDoubleClicked, this,
            [this] { Console([](Melorama& m) { m.visuTitres.ListeFichiers_DblClick(); }); });
  } else if (nom == "DirPathShell") {
    // Moteur::Choix ignores these events when no chooser is up.
    auto choix = [this](std::function<void(DirPathShell&)> a) { PosteMoteur([a](Moteur& m) { m.Choix(a); }); };
    connect(Enfant<QComboBox>(w, "Drive1"), &QComboBox::activated, this,
            [choix](int i) { choix([i](DirPathShell& d) {
              // An index outside the engine's drive list is dropped.
              if (i >= 0 && i < static_cast<int>(d.Lecteurs.size())) d.Drive1_Change(d.Lecteurs[i]);
            }); });
    connect(Enfant<QListWidget>(w, "Dir1"), &QListWidget::itemDoubleClicked, this, [choix](QListWidgetItem* i) {
      // The folder path kept in UserRole is read on the GUI thread, before posting.
      choix([p = i->data(Qt::UserRole).toString().toStdString()](DirPathShell& d) { d.Dir1_Change(p); });
    });
    connect(Enfant<QPushButton>(w, "trouve"), &QPushButton::clicked, this,
            [choix] { choix([](DirPathShell& d) { d.trouve_Click(); }); });
  }
}

// Mouse events of the model windows' labels and boxes.
bool Bureau::FiltreSourisModele(QObject* objet, QEvent* e) {
  const QString n = objet->objectName();
  if (e->type() == QEvent::MouseButtonPress && n == QLatin1String("nom_owner_ajout"))
    Console([](Melorama& m) { m.droitsOp.nom_owner_ajout_Click(); });
  const auto visu = modeles_.find("VisuTitres");
  if (e->type() == QEvent::MouseButtonRelease && n.startsWith(QLatin1String("Label1_")) && visu != modeles_.end() &&
      objet->parent() == visu->second.get()) {
    // "Label1_" has 7 characters, so "Label1_12" gives tile 12; the parent test keeps this to
    // VisuTitres's tiles.
    const int tuile = n.mid(7).toInt();
    Console([tuile](Melorama& m) { m.visuTitres.Label1_Click(tuile); });
  }
  // Never consumes the event, so it is still handled normally.
  return false;
}

// With a script, the chooser is worked as the operator would: the drive
// holding the path, then the folder list one level at a time, then the
// button; "none", a path it cannot reach or a button left disabled closes
// the window.
void Bureau::OperateurChoix() {
  std::optional<std::string> c;
  {
    // The script's answers queue is shared under verrou_. An empty queue leaves no target, so the
    // window closes at the first tick.
    std::lock_guard<std::mutex> l(verrou_);
    if (!choix_.empty()) {
      c = choix_.front();
      choix_.pop_front();
    }
  }
  QWidget* w = FenetreModele("DirPathShell");
  // The script cannot picture a window that shows and goes within its
  // "start": the chooser is pictured here, as it opens.
  if (!options_.captures.empty()) {
    QDir().mkpath(QString::fromStdString(options_.captures));
    w->grab().save(QString::fromStdString(options_.captures + "/DirPathShell.png"));
  }
  const QString cible = c ? QString::fromStdString(sim::CheminChoisi(*c, options_.dossier)) : QString();
  // The timer is parented to the window and dies with it. pas and arret are shared by every tick.
  auto* minuterie = new QTimer(w);
  auto pas = std::make_shared<int>(0), arret = std::make_shared<int>(0);
  connect(minuterie, &QTimer::timeout, w, [this, w, cible, minuterie, pas, arret] {
    // Once the model has hidden the window, the timer deletes itself.
    if (!w->isVisible()) return minuterie->deleteLater();
    // One action at a time, each once the engine's copy has come back.
    if (++*pas > 200 || cible.isEmpty()) {
      minuterie->stop();
      w->close();
      return;
    }
    // "attente" stays true while a gesture's engine round trip is pending. It clears only after
    // the engine has sent its copy back, so the next tick sees updated lists.
    if (w->property("attente").toBool()) return;
    auto* lecteurs = Enfant<QComboBox>(w, "Drive1");
    auto* dossiers = Enfant<QListWidget>(w, "Dir1");
    int lecteur = -1;
    // Picks the longest drive root that is the target or its prefix at a separator. With roots "/"
    // and "/home", target "/home/x" picks "/home"; appending '/' stops "/ho" from matching
    // "/home".
    for (int i = 0; i < lecteurs->count(); ++i) {
      const QString r = lecteurs->itemText(i);
      const bool dessous = cible == r || cible.startsWith(r.endsWith('/') ? r : r + '/');
      if (dessous && (lecteur < 0 || r.size() > lecteurs->itemText(lecteur).size())) lecteur = i;
    }
    const QString ici = dossiers->currentItem() ? dossiers->currentItem()->data(Qt::UserRole).toString() : QString();
    auto suite = [&](std::function<void()> geste) {
      w->setProperty("attente", true);
      geste();
      PosteMoteur([this, w](Moteur& m) {
        m.Montre();
        Poste(this, [w] { w->setProperty("attente", false); });
      });
    };
    // The drive is settled first, then the folders, then the button.
    if (lecteur >= 0 && lecteurs->currentIndex() != lecteur) {
      lecteurs->setCurrentIndex(lecteur);
      return suite([&] { emit lecteurs->activated(lecteur); });
    }
    if (QDir::cleanPath(ici) != QDir::cleanPath(cible)) {
      // The next line on the way: the deepest folder above the target, or
      // the sub-folder towards it.
      QListWidgetItem* prochain = nullptr;
      // Among listed folders on the way to the target, other than the current one, the longest
      // path wins: the deepest one above it, or the target itself.
      for (int i = 0; i < dossiers->count(); ++i) {
        const QString p = QDir::cleanPath(dossiers->item(i)->data(Qt::UserRole).toString());
        const bool versCible = p == QDir::cleanPath(cible) || cible.startsWith(p.endsWith('/') ? p : p + '/');
        if (versCible && p != QDir::cleanPath(ici) &&
            (!prochain || p.size() > prochain->data(Qt::UserRole).toString().size()))
          prochain = dossiers->item(i);
      }
      // No step towards the target means it is unreachable, so the window closes.
      if (!prochain) {
        minuterie->stop();
        w->close();
        return;
      }
      return suite([&] { emit dossiers->itemDoubleClicked(prochain); });
    }
    // The button follows the path at the chooser's next tick.
    auto* bouton = Enfant<QPushButton>(w, "trouve");
    // Allows up to four more ticks for the button to enable; on the fifth the window closes
    // instead.
    if (!bouton->isEnabled() && ++*arret < 5) return;
    minuterie->stop();
    if (bouton->isEnabled()) bouton->click();
    else w->close();
  });
  minuterie->start(150);
}

}  // namespace melo::bureau
