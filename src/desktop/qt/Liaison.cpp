/*
 * Binds the Qt forms to the engine's models by control name. CreeFenetre builds a window from a
 * fixed table of Designer forms. AppliqueValeurs walks a copy's values, finds each widget through
 * Controle, and lets Applique set it, writing text only when the model's value changed since the
 * last copy. Liaison::Relie tags each widget with its window and control names and connects its
 * signals by kind, and Envoie turns those tags back into gestures for the Envoi callback. Typing
 * raises a counter in kSaisiesEnCours that the engine's completion callback lowers, so echoes do
 * not overwrite a box still being typed in.
 */
#include "desktop/qt/Liaison.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cstdlib>

#include "app/ListeFenetres.h"
#include "roomlink/qt/SystemeFenetresQt.h"
#include "support/Texte.h"
#include "ui_AideFr.h"
#include "ui_Aidedroits.h"
#include "ui_Annonces.h"
#include "ui_ConnexMan.h"
#include "ui_Controle.h"
#include "ui_DirPathShell.h"
#include "ui_DroitsOp.h"
#include "ui_Principale.h"
#include "ui_ServeurListes.h"
#include "ui_TesteMP3.h"
#include "ui_VisuTitres.h"
#include "ui_pref.h"

namespace melo::bureau {
namespace {

// Models give positions and heights in twips; for example Haut 1500 puts a panel at y = 100.
constexpr int kTwipsParPixel = 15;
// The console's height in twips counts its caption, menu bar and borders:
// its client area is this many pixels smaller.
constexpr int kCadreConsole = 52;
// Relie sets these two properties. A widget that has kControle is a control; a window root has
// only kFenetre, and eventFilter tells them apart this way.
constexpr char kFenetre[] = "fenetre";  // the window a control belongs to
constexpr char kControle[] = "controle";  // the control's name in the models

// A main window fixes only its width, leaving its height to the Hauteur property; other forms fix
// their whole size.
template <class U, class W = QWidget>
std::unique_ptr<QWidget> Forme() {
  auto w = std::make_unique<W>();
  U u;  // the widgets belong to w; the Ui object is only their list
  u.setupUi(w.get());
  if constexpr (std::is_same_v<W, QMainWindow>)
    w->setFixedWidth(w->width());
  else
    w->setFixedSize(w->size());
  return w;
}

// Line ends become "\n" before the Windows-1252 text is converted.
QString Texte(const std::string& ansi) { return QtDepuisAnsi(texte::Remplace(ansi, "\r\n", "\n")); }

// A control array's element "Label1(3)" is the widget "Label1_3".
QString NomWidget(const std::string& controle) {
  // For example "Label1(3)": p = 6 and ')' is at 8, so substr(7, 1) is "3", giving "Label1_3"; a
  // name without '(' is unchanged.
  const size_t p = controle.find('(');
  if (p == std::string::npos) return QString::fromStdString(controle);
  return QString::fromStdString(controle.substr(0, p) + "_" + controle.substr(p + 1, controle.find(')') - p - 1));
}

// The folder list: the folders from the root down to the current one, then
// the current one's sub-folders; each line holds its folder's path.
void RemplitDossiers(QListWidget* l, const QString& chemin) {
  // Signals are blocked while the list is rebuilt, so clearing and selecting send no gestures.
  const QSignalBlocker b(l);
  l->clear();
  QStringList montee;
  // Climbs with cdUp until it fails at the root, prepending each time. /home/a gives "/", "/home",
  // "/home/a", shown with 0, 2 and 4 spaces, the root by full path and the others by folder name.
  for (QDir d(chemin);;) {
    montee.prepend(d.absolutePath());
    if (!d.cdUp()) break;
  }
  int profondeur = 0;
  for (const QString& p : montee) {
    auto* i = new QListWidgetItem(QString(profondeur * 2, ' ') + (profondeur ? QDir(p).dirName() : p), l);
    i->setData(Qt::UserRole, p);
    ++profondeur;
  }
  // Called before the sub-folders are added, so it selects the current folder itself; the
  // sub-folders that follow are indented one level deeper.
  l->setCurrentRow(l->count() - 1);
  const QDir ici(chemin);
  for (const QString& s : ici.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* i = new QListWidgetItem(QString(profondeur * 2, ' ') + s, l);
    i->setData(Qt::UserRole, ici.filePath(s));
  }
}

// A list box's or a drop-down's entries and selection.
void AppliqueListe(QWidget* w, const ValeurControle& c) {
  const QSignalBlocker b(w);
  // What n means depends on the property: a count for Entrees, a 1-based row for Selection.
  const int n = std::atoi(c.valeur.c_str());
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    if (c.propriete == Propriete::Entrees) {
      while (l->count() > n) delete l->takeItem(l->count() - 1);
      while (l->count() < n) l->addItem(QString());
    } else if (c.propriete == Propriete::Selection) {
      // Rows are 1-based: n = 3 selects row 2, and n = 0 sets row -1 and clears the selection.
      l->setCurrentRow(n - 1);
      if (n == 0) l->clearSelection();
    } else if (const int i = c.index - 1; i >= 0 && i < l->count() && l->item(i)->text() != Texte(c.valeur)) {
      l->item(i)->setText(Texte(c.valeur));
    }
  } else if (auto* k = qobject_cast<QComboBox*>(w)) {
    if (c.propriete == Propriete::Entrees) {
      while (k->count() > n) k->removeItem(k->count() - 1);
      while (k->count() < n) k->addItem(QString());
    } else if (c.propriete == Propriete::Selection) {
      k->setCurrentIndex(n - 1);
    } else {
      // The combo's entry index is 1-based as well.
      k->setItemText(c.index - 1, Texte(c.valeur));
    }
  }
}

// A text, or a state: what it means depends on the widget.
void AppliqueTexte(QWidget* w, const std::string& valeur, bool change) {
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    // A folder list is refilled only when its path changed, since rebuilding resets its scroll and
    // selection.
    if (change) RemplitDossiers(l, QtDepuisAnsi(valeur));  // a folder list shows its path
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // What the operator is typing stays until the model changes the box.
    if (change && e->property(kSaisiesEnCours).toInt() == 0 && AnsiDepuisQt(e->text()) != valeur)
      e->setText(Texte(valeur));
  } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
    const QSignalBlocker bl(s);
    // The thumb is not moved while the operator holds it.
    if (!s->isSliderDown()) s->setValue(std::atoi(valeur.c_str()));
  } else if (auto* k = qobject_cast<QAbstractButton*>(w); k && k->isCheckable()) {
    const QSignalBlocker bl(k);
    // A checkable button is checked only by "1"; the blocker keeps the change from sending a
    // gesture.
    k->setChecked(valeur == "1");
  } else if (k) {
    k->setText(Texte(valeur));
  } else if (auto* t = qobject_cast<QLabel*>(w)) {
    if (t->text() != Texte(valeur)) t->setText(Texte(valeur));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(Texte(valeur));
  }
}

void Applique(QObject* o, const ValeurControle& c, bool change) {
  // A menu entry takes only a check mark, whatever the property.
  if (auto* action = qobject_cast<QAction*>(o)) {
    action->setChecked(c.valeur == "1");  // a menu entry's check mark
    return;
  }
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return;
  const int n = std::atoi(c.valeur.c_str());
  switch (c.propriete) {
    case Propriete::Texte: return AppliqueTexte(w, c.valeur, change);
    // Only "1" counts as true for Visible and Actif.
    case Propriete::Visible: return w->setVisible(c.valeur == "1");
    case Propriete::Actif: return w->setEnabled(c.valeur == "1");
    case Propriete::Entrees:
    case Propriete::Entree:
    case Propriete::Selection: return AppliqueListe(w, c);
    case Propriete::Min:
    case Propriete::Max:
      if (auto* s = qobject_cast<QScrollBar*>(w)) {
        const QSignalBlocker bl(s);
        if (c.propriete == Propriete::Min) s->setMinimum(n);
        else s->setMaximum(n);
      }
      return;
    case Propriete::Haut:
      // A panel the model moves into view, in twips.
      w->move(w->x(), n / kTwipsParPixel);
      w->raise();
      return;
    case Propriete::Hauteur:
      // For example Hauteur 6000 twips gives 400 - 52 = 348 pixels; the height is set only when it
      // differs.
      if (const int h = n / kTwipsParPixel - kCadreConsole; w->height() != h) w->setFixedHeight(h);
      return;
  }
}

}  // namespace

std::unique_ptr<QWidget> CreeFenetre(const std::string& nom) {
  // The table is built once. Controle is the one form built as a QMainWindow, and a name not
  // listed gets null.
  static const std::map<std::string, std::function<std::unique_ptr<QWidget>()>> formes = {
      {"Principale", Forme<Ui::Principale>},   {"ConnexMan", Forme<Ui::ConnexMan>},
      {"Controle", Forme<Ui::Controle, QMainWindow>},
      {"TesteMP3", Forme<Ui::TesteMP3>},       {"Annonces", Forme<Ui::Annonces>},
      {"pref", Forme<Ui::pref>},               {"DroitsOp", Forme<Ui::DroitsOp>},
      {"Aidedroits", Forme<Ui::Aidedroits>},   {"VisuTitres", Forme<Ui::VisuTitres>},
      {"DirPathShell", Forme<Ui::DirPathShell>}, {"AideFr", Forme<Ui::AideFr>},
      {"ServeurListes", Forme<Ui::ServeurListes>}};
  const auto f = formes.find(nom);
  if (f == formes.end()) return nullptr;
  auto w = f->second();
  // The object name lets Controle match the window itself when a value names the window.
  w->setObjectName(QString::fromStdString(nom));
  return w;
}

QObject* Controle(QWidget* fenetre, const std::string& controle) {
  const QString n = NomWidget(controle);
  // The window comes first, then a child widget, then a QAction, because menu entries are not
  // widgets.
  if (fenetre->objectName() == n) return fenetre;
  if (auto* w = fenetre->findChild<QWidget*>(n)) return w;
  return fenetre->findChild<QAction*>(n);
}

void AppliqueValeurs(QWidget* racine, const ValeursControles& v, std::map<std::string, std::string>& avant) {
  // tout keeps only this copy's values, so a control missing from it counts as changed when it
  // comes back.
  std::map<std::string, std::string> tout;
  for (const ValeurControle& c : v) {
    const std::string nom = NomComplet(c);
    const auto a = avant.find(nom);
    // change is true for a name not seen before or a new value. A null control fails both casts in
    // Applique and is skipped.
    Applique(Controle(racine, c.controle), c, a == avant.end() || a->second != c.valeur);
    tout[nom] = c.valeur;
  }
  avant = std::move(tout);
}

// --- Events ---

void Liaison::Relie(const std::string& fenetre, QWidget* racine) {
  // The root gets kFenetre but not kControle, so eventFilter handles its Close and WindowActivate
  // events as window events.
  racine->setProperty(kFenetre, QString::fromStdString(fenetre));
  racine->installEventFilter(this);
  const DescriptionFenetre* d = DescriptionDe(fenetre);
  // A window with no description still sends closing and activation, but none of its controls are
  // bound.
  if (!d) return;
  for (const DescriptionControle& c : d->controles) {
    QObject* o = Controle(racine, c.nom);
    if (!o) continue;
    o->setProperty(kFenetre, QString::fromStdString(fenetre));
    o->setProperty(kControle, QString::fromStdString(c.nom));
    switch (c.genre) {
      case GenreControle::Bouton:
      case GenreControle::Option:
        // The casts rely on each control's kind in the description matching its widget class.
        connect(static_cast<QAbstractButton*>(o), &QAbstractButton::clicked, this, [this, o] { Envoie(o, TypeGeste::Clic); });
        break;
      case GenreControle::Case:
        connect(static_cast<QAbstractButton*>(o), &QAbstractButton::clicked, this,
                [this, o](bool coche) { Envoie(o, TypeGeste::Clic, {}, coche); });
        break;
      case GenreControle::Etiquette:
        o->installEventFilter(this);
        break;
      case GenreControle::Saisie: {
        auto* e = static_cast<QLineEdit*>(o);
        e->installEventFilter(this);
        // textEdited fires only for the operator's edits, not for setText, so the model's echoes
        // do not come back as keystrokes.
        connect(e, &QLineEdit::textEdited, this, [this, fenetre, e](const QString& t) { Saisie(fenetre, e, t); });
        connect(e, &QLineEdit::returnPressed, this,
                [this, e] { Envoie(e, TypeGeste::Entree, e->text().toUtf8().toStdString()); });
        break;
      }
      case GenreControle::Liste: {
        auto* l = static_cast<QListWidget*>(o);
        connect(l, &QListWidget::itemClicked, this,
                [this, l](QListWidgetItem* i) { Envoie(l, TypeGeste::Clic, {}, l->row(i) + 1); });
        connect(l, &QListWidget::itemDoubleClicked, this,
                [this, l](QListWidgetItem* i) { Envoie(l, TypeGeste::DoubleClic, {}, l->row(i) + 1); });
        break;
      }
      case GenreControle::Dossiers: {
        auto* l = static_cast<QListWidget*>(o);
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l](QListWidgetItem* i) {
          // A folder double-click sends the full path stored in the line, along with its 1-based
          // row.
          Envoie(l, TypeGeste::DoubleClic, i->data(Qt::UserRole).toString().toStdString(), l->row(i) + 1);
        });
        break;
      }
      case GenreControle::Combo:
        connect(static_cast<QComboBox*>(o), &QComboBox::activated, this,
                [this, o](int i) { Envoie(o, TypeGeste::Valeur, {}, i + 1); });
        break;
      case GenreControle::Defilement: {
        // The value follows the thumb when it is released, not while it moves.
        auto* s = static_cast<QScrollBar*>(o);
        // Changes made while dragging are held back; sliderReleased then sends the final value
        // once. The model's own setValue is silenced by the blocker in AppliqueTexte.
        connect(s, &QScrollBar::valueChanged, this, [this, s](int v) {
          if (!s->isSliderDown()) Envoie(s, TypeGeste::Valeur, {}, v);
        });
        connect(s, &QScrollBar::sliderReleased, this, [this, s] { Envoie(s, TypeGeste::Valeur, {}, s->value()); });
        break;
      }
      case GenreControle::Menu:
        connect(static_cast<QAction*>(o), &QAction::triggered, this, [this, o] { Envoie(o, TypeGeste::Menu); });
        break;
      case GenreControle::Image:
      case GenreControle::Cadre:
        break;
    }
  }
}

void Liaison::Envoie(QObject* o, TypeGeste type, std::string texte, int valeur) {
  // The window and control names come from the properties Relie set; plain gestures have no
  // completion callback.
  envoie_(o->property(kFenetre).toString().toStdString(),
          Geste{type, o->property(kControle).toString().toStdString(), std::move(texte), valeur}, {});
}

// Each key typed in a box is sent; the box keeps its text until the engine
// has handled them all.
void Liaison::Saisie(const std::string& fenetre, QWidget* boite, const QString& texte) {
  // The count goes up before sending and down in the completion callback. QPointer skips that step
  // if the box was destroyed first.
  boite->setProperty(kSaisiesEnCours, boite->property(kSaisiesEnCours).toInt() + 1);
  QPointer<QWidget> b(boite);
  envoie_(fenetre, Geste{TypeGeste::Saisie, boite->property(kControle).toString().toStdString(), texte.toUtf8().toStdString()},
          [b] {
            if (b) b->setProperty(kSaisiesEnCours, b->property(kSaisiesEnCours).toInt() - 1);
          });
}

bool Liaison::eventFilter(QObject* objet, QEvent* e) {
  const QEvent::Type t = e->type();
  const bool gauche = (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) &&
                      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
  const bool controle = objet->property(kControle).isValid();
  // Qt's close is refused and sent as a Fermeture gesture instead; returning true stops the window
  // from handling it.
  if (!controle && t == QEvent::Close) {
    // The model decides whether its window closes.
    e->ignore();
    envoie_(objet->property(kFenetre).toString().toStdString(), Geste{TypeGeste::Fermeture, {}}, {});
    return true;
  }
  // Activation is reported, but the event still passes on to the window.
  if (!controle && t == QEvent::WindowActivate)
    envoie_(objet->property(kFenetre).toString().toStdString(), Geste{TypeGeste::Activation, {}}, {});
  // A press in a box, a click on a label.
  if (controle && gauche && t == QEvent::MouseButtonPress && qobject_cast<QLineEdit*>(objet)) Envoie(objet, TypeGeste::Appui);
  if (controle && gauche && t == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(objet)) Envoie(objet, TypeGeste::Clic);
  return QObject::eventFilter(objet, e);
}

}  // namespace melo::bureau
