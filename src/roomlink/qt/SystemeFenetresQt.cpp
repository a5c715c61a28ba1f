#include "roomlink/qt/SystemeFenetresQt.h"

#include "app/qt/Traversee.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>

namespace melo {

namespace {

// The parts of a scroll area (its viewport, its scroll bars) are one window
// with it, as a rich edit is one window.
QWidget* FenetreEntiere(QWidget* w) {
  if (!w) return nullptr;
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    auto* zone = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
    if (!zone) continue;
    if (p == zone->viewport()) return w == p ? zone : w;  // a viewport's own children stay windows
    if (p->objectName().startsWith(QLatin1String("qt_scrollarea_"))) return zone;
  }
  return w;
}

void EnvoieSouris(QWidget* w, QEvent::Type type) {
  if (!w || !w->isEnabled()) return;
  const QPointF centre = QRectF(w->rect()).center();
  const Qt::MouseButtons tenus = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, centre, w->mapToGlobal(centre), Qt::LeftButton, tenus, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace

SystemeFenetresQt::SystemeFenetresQt() = default;

template <class F>
void SystemeFenetresQt::SurGui(F&& f) {
  Attend(&gui_, std::forward<F>(f));
}

QString SystemeFenetresQt::Classe(const QWidget* w) {
  const QVariant c = w->property("classeFenetre");
  return c.isValid() ? c.toString() : QString::fromLatin1(w->metaObject()->className());
}

Hwnd SystemeFenetresQt::Handle(QWidget* w) {
  if (!w) return 0;
  std::lock_guard<std::mutex> l(verrou_);
  auto it = handles_.find(w);
  // The address of a deleted widget may come back with a new one: new handle.
  if (it != handles_.end() && widgets_[it->second] == w) return it->second;
  const Hwnd h = prochain_++;
  widgets_[h] = w;
  handles_[w] = h;
  return h;
}

QWidget* SystemeFenetresQt::Widget(Hwnd h) const {
  std::lock_guard<std::mutex> l(verrou_);
  auto it = widgets_.find(h);
  return it == widgets_.end() ? nullptr : it->second.data();
}

void SystemeFenetresQt::FixeTexte(Hwnd h, const std::string& texte) {
  SurGui([&] {
    QWidget* w = Widget(h);
    if (!w) return;
    const QString t = QtDepuisAnsi(texte);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setText(t);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      p->setPlainText(QString(t).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    } else if (auto* r = qobject_cast<QTextEdit*>(w)) {
      r->setPlainText(QString(t).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setText(t);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(t);
    } else {
      w->setWindowTitle(t);
    }
  });
}

// The window's text as the Windows calls read it; edits end their lines with CR LF.
std::string SystemeFenetresQt::TexteAnsi(Hwnd h) {
  QWidget* w = Widget(h);
  if (!w) return "";
  QString t;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    t = e->text();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    t = p->document()->toRawText();  // toPlainText would turn no-break spaces into spaces
  } else if (auto* r = qobject_cast<QTextEdit*>(w)) {
    t = r->document()->toRawText();
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    t = b->text();
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    t = l->text();
  } else {
    t = w->windowTitle();
  }
  t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  return AnsiDepuisQt(t);
}

long SystemeFenetresQt::LongueurTexte(Hwnd h) {
  long n = 0;
  SurGui([&] { n = static_cast<long>(TexteAnsi(h).size()); });
  return n;
}

std::string SystemeFenetresQt::LitTexte(Hwnd h, long max) {
  std::string t;
  if (max <= 0) return t;
  SurGui([&] { t = TexteAnsi(h); });
  if (t.size() > static_cast<size_t>(max)) t.resize(static_cast<size_t>(max));
  return t;
}

void SystemeFenetresQt::BoutonEnfonce(Hwnd h) {
  SurGui([&] { EnvoieSouris(Widget(h), QEvent::MouseButtonPress); });
}

void SystemeFenetresQt::BoutonRelache(Hwnd h) {
  SurGui([&] { EnvoieSouris(Widget(h), QEvent::MouseButtonRelease); });
}

bool SystemeFenetresQt::EstActive(Hwnd h) {
  bool actif = false;
  SurGui([&] {
    QWidget* w = Widget(h);
    actif = w && w->isEnabled();
  });
  return actif;
}

Hwnd SystemeFenetresQt::EnfantSuivant(Hwnd parent, Hwnd apres, const std::string& classe) {
  Hwnd trouve = 0;
  SurGui([&] {
    QWidget* p = Widget(parent);
    QWidget* a = apres ? Widget(apres) : nullptr;
    if (!p || (apres && !a)) return;
    const QString c = QtDepuisAnsi(classe);
    bool apresVu = a == nullptr;
    for (QObject* o : p->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow()) continue;  // a dialog parented here is not a child window
      if (!apresVu) {
        apresVu = w == a;
      } else if (Classe(w).compare(c, Qt::CaseInsensitive) == 0) {
        trouve = Handle(w);
        return;
      }
    }
  });
  return trouve;
}

Hwnd SystemeFenetresQt::FenetreSousPointeur() {
  Hwnd h = 0;
  SurGui([&] { h = Handle(FenetreEntiere(QApplication::widgetAt(QCursor::pos()))); });
  return h;
}

void SystemeFenetresQt::Dessus(Hwnd h, bool dessus) {
  SurGui([&] {
    QWidget* w = Widget(h);
    if (!w) return;
    QWidget* f = w->window();
    if (f->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == dessus) return;
    // Changing the flags hides the window: show it again where it was.
    const bool visible = f->isVisible();
    const QPoint position = f->pos();
    f->setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
    if (visible) {
      f->move(position);
      f->show();
    }
  });
}

}  // namespace melo
