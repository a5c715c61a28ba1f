#pragma once
// The room-window operations over real Qt widgets, the way the Windows calls
// treat a client's windows: handles, window classes, texts in Windows-1252,
// button messages, the window under the pointer. Widgets live on the GUI
// thread; a call from any other thread runs there and waits for it.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <mutex>

#include "app/qt/Guichet.h"
#include "roomlink/SystemeFenetres.h"
#include "support/Texte.h"

namespace melo {

// Texts between the engine (Windows-1252) and Qt; what the code page cannot
// hold becomes "?".
inline QString QtDepuisAnsi(const std::string& ansi) { return QString::fromUtf8(texte::VersUtf8(ansi)); }
inline std::string AnsiDepuisQt(const QString& s) { return texte::VersAnsi(s.toUtf8().toStdString()); }

class SystemeFenetresQt : public SystemeFenetres {
 public:
  // Built on the GUI thread.
  SystemeFenetresQt();

  // A stable non-zero handle for the widget (0 for none). A deleted widget's
  // handle stays a vanished window; it is never given to another widget.
  Hwnd Handle(QWidget* w);
  // The live widget of a handle, or nullptr.
  QWidget* Widget(Hwnd h) const;

  void FixeTexte(Hwnd h, const std::string& texte) override;
  long LongueurTexte(Hwnd h) override;
  std::string LitTexte(Hwnd h, long max) override;
  void BoutonEnfonce(Hwnd h) override;
  void BoutonRelache(Hwnd h) override;
  bool EstActive(Hwnd h) override;
  Hwnd EnfantSuivant(Hwnd parent, Hwnd apres, const std::string& classe) override;
  Hwnd FenetreSousPointeur() override;
  void Dessus(Hwnd h, bool dessus) override;

  // A widget's window class: its "classeFenetre" property, or its Qt class name.
  static QString Classe(const QWidget* w);

 private:
  template <class F>
  void SurGui(F&& f);
  std::string TexteAnsi(Hwnd h);

  Guichet gui_;  // lives on the GUI thread: the target of calls from elsewhere
  mutable std::mutex verrou_;
  std::map<Hwnd, QPointer<QWidget>> widgets_;
  std::map<const QWidget*, Hwnd> handles_;
  Hwnd prochain_ = 0x10000;
};

}  // namespace melo
