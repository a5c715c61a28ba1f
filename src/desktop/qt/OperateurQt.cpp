/*
 * Script actions carried out on the Qt windows. Each public method wraps its work in Attend on the
 * Bureau. Inside, it finds a window by name through the Bureau and a control through Controle,
 * then either calls the widget's own methods or sends it synthetic mouse and key events built by
 * the helpers below. Widget turns a missing window, or a missing or mistyped control, into
 * ErreurScript. The name "SalleDemo" is routed to the demonstration room widget for visibility and
 * captures. Glisse is the only method that spreads its work over several Attend calls, sleeping on
 * the calling thread between them so the GUI loop runs meanwhile.
 */
#include "desktop/qt/OperateurQt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <chrono>
#include <thread>

#include "app/qt/Traversee.h"
#include "desktop/qt/Bureau.h"
#include "desktop/qt/Liaison.h"
#include "desktop/qt/SalleDemo.h"
#include "roomlink/qt/SystemeFenetresQt.h"
#include "scenario/Directives.h"

namespace melo::bureau {
namespace {

using scenario::ErreurScript;

// Blocks the calling thread, not the GUI thread; only Glisse uses it, between its Attend steps.
void Dors(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The local position comes from the global one, so callers work in screen coordinates only. A
// release carries no held buttons, every other type carries the left one. sendEvent delivers at
// once, bypassing the event queue.
void Souris(QWidget* w, QEvent::Type type, QPoint global) {
  QMouseEvent e(type, w->mapFromGlobal(global), global, Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A press and a release at the widget's centre: enough for widgets that react to the mouse rather
// than to a clicked() call.
void CliqueSouris(QWidget* w) {
  const QPoint c = w->mapToGlobal(w->rect().center());
  Souris(w, QEvent::MouseButtonPress, c);
  Souris(w, QEvent::MouseButtonRelease, c);
}

// Tape passes key code 0 with the character as text, so the line edit inserts the text itself;
// Entree and the backspace pass a real key with empty text.
void Touche(QWidget* w, int cle, const QString& texte) {
  QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, texte);
  QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, texte);
  QApplication::sendEvent(w, &appui);
  QApplication::sendEvent(w, &relache);
}

}  // namespace

// The widget of a control of a shown window; the script's error otherwise.
template <class W>
W* OperateurQt::Widget(const std::string& f, const std::string& c) {
  // qobject_cast yields nullptr for a control of another class too, so a wrong type reports the
  // same error as a missing control.
  QWidget* fenetre = b_.Fenetre(f);
  W* w = fenetre ? qobject_cast<W*>(Controle(fenetre, c)) : nullptr;
  if (!w) throw ErreurScript("no control " + c + " in " + f);
  return w;
}

// "SalleDemo" is not one of the Bureau's named windows; it names the room widget.
QWidget* FenetreOuSalle(Bureau& b, const std::string& f) {
  return f == "SalleDemo" ? static_cast<QWidget*>(b.Salle()) : b.Fenetre(f);
}

bool OperateurQt::Visible(const std::string& f) {
  // A window that does not exist counts as not visible, not as a script error.
  return Attend(&b_, [&] {
    QWidget* w = FenetreOuSalle(b_, f);
    return w && w->isVisible();
  });
}

// Unlike Visible, a missing control throws through Widget instead of answering false.
bool OperateurQt::ControleVisible(const std::string& f, const std::string& c) {
  return Attend(&b_, [&] { return Widget(f, c)->isVisible(); });
}

bool OperateurQt::ControleActif(const std::string& f, const std::string& c) {
  return Attend(&b_, [&] { return Widget(f, c)->isEnabled(); });
}

void OperateurQt::Clique(const std::string& f, const std::string& c) {
  Attend(&b_, [&] {
    QWidget* w = Widget(f, c);
    // Buttons get click(), which emits clicked(); labels and other widgets get a real press and
    // release.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->click();
    else
      CliqueSouris(w);
  });
}

void OperateurQt::Menu(const std::string& f, const std::string& c) {
  Attend(&b_, [&] {
    // Menu entries are QActions, not widgets, so Controle is used directly rather than Widget.
    auto* a = qobject_cast<QAction*>(Controle(b_.Fenetre(f), c));
    if (!a) throw ErreurScript("no menu entry " + c + " in " + f);
    a->trigger();
  });
}

// Keys typed into a box, as the operator types them over what it holds.
void OperateurQt::Tape(const std::string& f, const std::string& c, const std::string& texte) {
  Attend(&b_, [&] {
    auto* e = Widget<QLineEdit>(f, c);
    // Focus plus a full selection make the first typed character replace the box's content.
    e->setFocus();
    e->selectAll();
    const QString t = QString::fromStdString(texte);
    // With empty text a single backspace deletes the selection, which leaves the box cleared.
    if (t.isEmpty()) Touche(e, Qt::Key_Backspace, QString());
    // One key event per character, so textChanged fires for each step as it does when a user
    // types.
    for (QChar k : t) Touche(e, 0, QString(k));
  });
}

void OperateurQt::Entree(const std::string& f, const std::string& c) {
  // Return sent as a key event, so the box reacts exactly as to a typed Enter, for instance with
  // returnPressed.
  Attend(&b_, [&] { Touche(Widget(f, c), Qt::Key_Return, QString()); });
}

// A click (or a double click) on line n (from 1) of a list box.
bool OperateurQt::Ligne(const std::string& f, const std::string& c, int n, bool deux) {
  return Attend(&b_, [&] {
    auto* l = Widget<QListWidget>(f, c);
    // Out-of-range rows, such as n = 0 or n = count + 1, return false without any click.
    if (n < 1 || n > l->count()) return false;
    // The row is scrolled into view first so its rectangle lies inside the viewport, which is the
    // widget that receives a list's mouse events.
    l->scrollToItem(l->item(n - 1));
    QWidget* v = l->viewport();
    const QPoint p = v->mapToGlobal(l->visualItemRect(l->item(n - 1)).center());
    Souris(v, QEvent::MouseButtonPress, p);
    Souris(v, QEvent::MouseButtonRelease, p);
    // The order press, release, double click, release is the sequence Qt itself produces for a
    // double click.
    if (deux) {
      Souris(v, QEvent::MouseButtonDblClick, p);
      Souris(v, QEvent::MouseButtonRelease, p);
    }
    return true;
  });
}

void OperateurQt::Deplace(const std::string& f, const std::string& c, int valeur) {
  // setValue emits valueChanged just as a drag of the thumb would.
  Attend(&b_, [&] { Widget<QScrollBar>(f, c)->setValue(valeur); });
}

std::string OperateurQt::Lit(const std::string& f, const std::string& c) {
  return Attend(&b_, [&] {
    QWidget* w = Widget(f, c);
    QString t;
    // Labels and line edits give their text, checkable buttons give "1" or "0", other buttons give
    // their caption, and scroll bars give their value. Any other class gives an empty string.
    if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->isCheckable() ? (b->isChecked() ? "1" : "0") : b->text();
    else if (auto* s = qobject_cast<QScrollBar*>(w)) t = QString::number(s->value());
    return t.toUtf8().toStdString();
  });
}

void OperateurQt::Ferme(const std::string& f) {
  // close() goes through the window's closeEvent, as a click on its close box does.
  Attend(&b_, [&] { b_.Fenetre(f)->close(); });
}

std::vector<std::string> OperateurQt::Entrees(const std::string& f, const std::string& c) {
  return Attend(&b_, [&] {
    std::vector<std::string> r;
    QWidget* w = Widget(f, c);
    // Combo boxes give their shown texts, whereas list rows give their Qt::UserRole data rather
    // than their shown text.
    if (auto* b = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < b->count(); ++i) r.push_back(b->itemText(i).toStdString());
    if (auto* l = qobject_cast<QListWidget*>(w))
      for (int i = 0; i < l->count(); ++i) r.push_back(l->item(i)->data(Qt::UserRole).toString().toStdString());
    return r;
  });
}

int OperateurQt::Courante(const std::string& f, const std::string& c) {
  return Attend(&b_, [&] {
    QWidget* w = Widget(f, c);
    // Positions count from 1. A combo box with no selection has index -1, which gives 0, and a
    // list with no current item also gives 0.
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentIndex() + 1;
    auto* l = qobject_cast<QListWidget*>(w);
    return l && l->currentItem() ? l->currentRow() + 1 : 0;
  });
}

void OperateurQt::ChoisitEntree(const std::string& f, const std::string& c, int n) {
  Attend(&b_, [&] {
    auto* b = Widget<QComboBox>(f, c);
    // n counts from 1. activated is emitted by hand because setCurrentIndex alone does not emit
    // it, and handlers that listen for a user's choice would otherwise not run.
    b->setCurrentIndex(n - 1);
    emit b->activated(n - 1);
  });
}

// The operator's drag, with the pointer of the display: press on the attach
// form, move onto the room's title strip (or its chat), release.
void OperateurQt::Glisse(bool surTitre) {
  QPoint depart, arrivee;
  Attend(&b_, [&] {
    QWidget* f = b_.Fenetre("ConnexMan");
    depart = f->mapToGlobal(f->rect().center());
    arrivee = surTitre ? b_.Salle()->PointTitre() : b_.Salle()->PointChat();
    // The real cursor is moved, not only events sent, so code that reads QCursor::pos sees the
    // drag.
    QCursor::setPos(depart);
    Souris(f, QEvent::MouseButtonPress, depart);
  });
  constexpr int kPas = 8;
  // Eight steps 60 ms apart, each in its own Attend so the GUI loop runs in between. At step 4 the
  // pointer is halfway, depart + (arrivee − depart) × 4 / 8.
  for (int i = 1; i <= kPas; ++i) {
    Dors(60);
    Attend(&b_, [&] { QCursor::setPos(depart + (arrivee - depart) * i / kPas); });
  }
  Dors(300);  // a few ticks of the form's timer over the target
  Attend(&b_, [&] {
    // The release goes to whichever widget holds the mouse grab from the press, and to the form
    // when none does.
    QWidget* f = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : b_.Fenetre("ConnexMan");
    Souris(f, QEvent::MouseButtonRelease, arrivee);
  });
}

bool OperateurQt::Capture(const std::filesystem::path& png) {
  return Attend(&b_, [&] {
    QScreen* ecran = QGuiApplication::primaryScreen();
    QPixmap image;
    // Only on X11 is the screen itself read; elsewhere the image is composed from the program's
    // own windows.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      image = ecran->grabWindow(0);
    } else {
      // No screen to read: the program's visible windows where they stand.
      image = QPixmap(ecran->geometry().size());
      // The background is filled first, then each visible top-level window is painted at its own
      // position.
      image.fill(QColor(0x3a, 0x6e, 0xa5));
      QPainter p(&image);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) p.drawPixmap(w->geometry().topLeft(), w->grab());
    }
    // QPixmap::save picks the format from the file's suffix and returns false when writing fails.
    return image.save(QString::fromStdString(png.string()));
  });
}

bool OperateurQt::CaptureFenetre(const std::string& f, const std::filesystem::path& png) {
  return Attend(&b_, [&] {
    QWidget* w = FenetreOuSalle(b_, f);
    // A missing window gives false without writing any file.
    return w && w->grab().save(QString::fromStdString(png.string()));
  });
}

// A round trip with no action: it returns once the GUI thread has run the empty call.
void OperateurQt::Ping() { Attend(&b_, [] {}); }

// --- The demonstration room ---

std::string OperateurQt::PseudoRobot() { return Attend(&b_, [&] { return b_.Salle()->Modele().PseudoRobot(); }); }
// These forward to the room widget on the GUI thread; the room object is looked up on each call.
void OperateurQt::FixePseudoRobot(const std::string& p) { Attend(&b_, [&] { b_.Salle()->FixePseudoRobot(p); }); }
void OperateurQt::AjouteLigne(const std::string& l) { Attend(&b_, [&] { b_.Salle()->AjouteLigne(l); }); }
void OperateurQt::Efface() { Attend(&b_, [&] { b_.Salle()->Efface(); }); }
// Ferme with no arguments closes the demonstration room, while Ferme(f) closes a named window.
void OperateurQt::Ferme() { Attend(&b_, [&] { b_.Salle()->Ferme(); }); }
void OperateurQt::Parle(const std::string& p, int64_t ms) { Attend(&b_, [&] { b_.Salle()->Parle(p, ms); }); }

}  // namespace melo::bureau
