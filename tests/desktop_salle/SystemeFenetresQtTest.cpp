/*
 * Checks the window layer SystemeFenetresQt puts over Qt widgets. It gives each widget a numeric
 * handle and maps it back, and it finds children by a class name taken from the "classeFenetre"
 * property, or else the Qt class. It converts text to and from Windows-1252, with CRLF in the rich
 * edit, and presses buttons. It also finds the window under the pointer, keeps a window on top,
 * and runs calls from another thread on the GUI thread. Each test builds a Fenetre; handles may
 * outlive its widgets and must then behave as vanished windows.
 */
#include "roomlink/qt/SystemeFenetresQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <thread>
#include <vector>

namespace melo {
namespace {

// A client-like room window: a label, a rich edit, an edit and nine buttons,
// laid out by a layout (a child object that is not a window).
struct Fenetre {
  // Every widget is parented to the top, so destroying this pointer deletes all of them.
  std::unique_ptr<QWidget> haut = std::make_unique<QWidget>();
  QLabel* label;
  QPlainTextEdit* chat;
  QLineEdit* saisie;
  std::vector<QPushButton*> boutons;

  Fenetre() {
    auto* l = new QVBoxLayout(haut.get());
    // The 30 px top margin leaves an empty strip above the label, used by the pointer test at y =
    // 10.
    l->setContentsMargins(0, 30, 0, 0);
    label = new QLabel("Salle", haut.get());
    // This property is the class name that EnfantSuivant matches.
    label->setProperty("classeFenetre", "Static");
    chat = new QPlainTextEdit(haut.get());
    chat->setProperty("classeFenetre", "RichEdit20W");
    saisie = new QLineEdit(haut.get());
    saisie->setProperty("classeFenetre", "Edit");
    l->addWidget(label);
    l->addWidget(chat);
    l->addWidget(saisie);
    for (int i = 0; i < 9; ++i) {
      boutons.push_back(new QPushButton(QString::number(i + 1), haut.get()));
      boutons.back()->setProperty("classeFenetre", "Button");
      l->addWidget(boutons.back());
    }
    haut->resize(300, 500);
  }
};

TEST(SystemeFenetresQt, ChildrenFoundInCreationOrderByClass) {
  SystemeFenetresQt f;
  Fenetre fen;
  const Hwnd salle = f.Handle(fen.haut.get());
  ASSERT_NE(salle, 0u);
  // The same widget always gets the same handle, and Widget maps it back.
  EXPECT_EQ(f.Handle(fen.haut.get()), salle);
  EXPECT_EQ(f.Widget(salle), fen.haut.get());
  EXPECT_EQ(f.Widget(f.EnfantSuivant(salle, 0, "RichEdit20W")), fen.chat);
  EXPECT_EQ(f.Widget(f.EnfantSuivant(salle, 0, "Edit")), fen.saisie);
  // A search starts after the given child, so searching after the only edit returns 0.
  EXPECT_EQ(f.EnfantSuivant(salle, f.Handle(fen.saisie), "Edit"), 0u);
  // Counting buttons the way the attach does: each search after the previous one.
  Hwnd b = 0;
  std::vector<QWidget*> trouves;
  while ((b = f.EnfantSuivant(salle, b, "Button")) != 0) trouves.push_back(f.Widget(b));
  EXPECT_EQ(trouves, std::vector<QWidget*>(fen.boutons.begin(), fen.boutons.end()));
  // Without the property, the class is the Qt class; the chat's own children are not the room's.
  EXPECT_EQ(f.EnfantSuivant(salle, 0, "QVBoxLayout"), 0u);
  EXPECT_EQ(f.EnfantSuivant(f.Handle(fen.chat), 0, "Button"), 0u);
  // The viewport has no property, so its class is the Qt class.
  EXPECT_EQ(SystemeFenetresQt::Classe(fen.chat->viewport()), "QWidget");
}

TEST(SystemeFenetresQt, TextsInWindows1252WithCrLfInTheRichEdit) {
  SystemeFenetresQt f;
  Fenetre fen;
  const Hwnd saisie = f.Handle(fen.saisie), chat = f.Handle(fen.chat), bouton = f.Handle(fen.boutons[0]);
  // Bytes E9 and 80 become é and €, and read back as the same bytes.
  f.FixeTexte(saisie, "caf\xE9 \x80");
  EXPECT_EQ(fen.saisie->text(), QString::fromUtf8("café €"));
  EXPECT_EQ(f.LitTexte(saisie, 100), "caf\xE9 \x80");
  fen.saisie->setText(QString::fromUtf8("ł"));  // outside the code page
  // "ł" has no Windows-1252 byte: the length is still one character and it reads as "?".
  EXPECT_EQ(f.LongueurTexte(saisie), 1);
  EXPECT_EQ(f.LitTexte(saisie, 10), "?");

  fen.chat->setPlainText(QString::fromUtf8("Bob  : é\u00A0!\nAl  : x\n"));
  const std::string attendu = "Bob  : \xE9\xA0!\r\nAl  : x\r\n";
  // Length counts bytes after conversion: "Bob  : " (7) + E9 + A0 + "!" + CRLF (2) = 12, then "Al
  // : x" + CRLF = 9, so 21, where Qt holds 19 characters.
  EXPECT_EQ(f.LongueurTexte(chat), static_cast<long>(attendu.size()));
  EXPECT_EQ(f.LitTexte(chat, f.LongueurTexte(chat)), attendu);
  // The first 12 bytes are exactly the first line with its CRLF.
  EXPECT_EQ(f.LitTexte(chat, 12), attendu.substr(0, 12));
  f.FixeTexte(chat, "a\r\nb\r\n");
  // Set text has its CRLF turned into Qt's "\n".
  EXPECT_EQ(fen.chat->toPlainText(), "a\nb\n");
  EXPECT_EQ(f.LitTexte(chat, 100), "a\r\nb\r\n");

  // On a button the text is its label; on the top widget it is the window title.
  f.FixeTexte(bouton, "Envoyer");
  EXPECT_EQ(fen.boutons[0]->text(), "Envoyer");
  f.FixeTexte(f.Handle(fen.haut.get()), "Salle \xE9t\xE9");
  EXPECT_EQ(fen.haut->windowTitle(), QString::fromUtf8("Salle été"));
}

TEST(SystemeFenetresQt, PressThenReleaseClicksAnEnabledButtonOnly) {
  SystemeFenetresQt f;
  Fenetre fen;
  int clics = 0;
  QObject::connect(fen.boutons[0], &QPushButton::clicked, [&] { ++clics; });
  const Hwnd b = f.Handle(fen.boutons[0]);
  f.BoutonRelache(b);
  EXPECT_EQ(clics, 0);  // a release alone is no click
  f.BoutonEnfonce(b);
  EXPECT_EQ(clics, 0);
  f.BoutonRelache(b);
  EXPECT_EQ(clics, 1);
  EXPECT_TRUE(f.EstActive(b));
  fen.boutons[0]->setEnabled(false);
  EXPECT_FALSE(f.EstActive(b));
  f.BoutonEnfonce(b);
  f.BoutonRelache(b);
  EXPECT_EQ(clics, 1);
}

TEST(SystemeFenetresQt, ADeletedWindowIsAVanishedWindow) {
  SystemeFenetresQt f;
  auto fen = std::make_unique<Fenetre>();
  fen->saisie->setText("x");
  const Hwnd salle = f.Handle(fen->haut.get()), saisie = f.Handle(fen->saisie),
             bouton = f.Handle(fen->boutons[0]);
  fen.reset();
  EXPECT_EQ(f.Widget(salle), nullptr);
  // Stale handles read as empty, inactive and childless, and writes, presses and Dessus on them do
  // nothing.
  EXPECT_EQ(f.LongueurTexte(saisie), 0);
  EXPECT_EQ(f.LitTexte(saisie, 10), "");
  EXPECT_FALSE(f.EstActive(bouton));
  EXPECT_EQ(f.EnfantSuivant(salle, 0, "Button"), 0u);
  f.FixeTexte(saisie, "y");
  f.BoutonEnfonce(bouton);
  f.BoutonRelache(bouton);
  f.Dessus(salle, true);
  QWidget nouveau;  // may take a freed address: never an old handle
  const Hwnd h = f.Handle(&nouveau);
  EXPECT_NE(h, salle);
  EXPECT_NE(h, saisie);
  EXPECT_NE(h, bouton);
  // A null widget has handle 0.
  EXPECT_EQ(f.Handle(nullptr), 0u);
}

TEST(SystemeFenetresQt, WindowUnderThePointerTakesTheRichEditAsOneWindow) {
  SystemeFenetresQt f;
  Fenetre fen;
  fen.haut->move(100, 100);
  fen.haut->show();
  QCursor::setPos(fen.haut->mapToGlobal(QPoint(150, 10)));  // the margin above the label
  EXPECT_EQ(f.FenetreSousPointeur(), f.Handle(fen.haut.get()));
  // A point over the viewport yields the rich edit's handle, not the viewport's.
  QCursor::setPos(fen.chat->viewport()->mapToGlobal(QPoint(10, 10)));
  EXPECT_EQ(f.FenetreSousPointeur(), f.Handle(fen.chat));
  QCursor::setPos(fen.boutons[7]->mapToGlobal(QPoint(5, 5)));
  EXPECT_EQ(f.FenetreSousPointeur(), f.Handle(fen.boutons[7]));
  // This screen point lies outside the window placed at (100, 100), so no window is found.
  QCursor::setPos(QPoint(5, 5));
  EXPECT_EQ(f.FenetreSousPointeur(), 0u);
}

TEST(SystemeFenetresQt, KeepAboveSetsTheFlagAndKeepsTheWindowWhereItWas) {
  SystemeFenetresQt f;
  Fenetre fen;
  fen.haut->move(120, 80);
  fen.haut->show();
  const QPoint avant = fen.haut->pos();
  f.Dessus(f.Handle(fen.boutons[0]), true);  // a child stands for its window
  EXPECT_TRUE(fen.haut->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(fen.haut->isVisible());
  // Changing window flags in Qt can hide a window; here it must stay visible and in place.
  EXPECT_EQ(fen.haut->pos(), avant);
  f.Dessus(f.Handle(fen.haut.get()), false);
  EXPECT_FALSE(fen.haut->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(fen.haut->isVisible());
}

// The engine calls from its own thread; the widgets change on the GUI thread
// while it waits, and its reads see them.
TEST(SystemeFenetresQt, CallsFromAnotherThreadRunOnTheGuiThread) {
  SystemeFenetresQt f;
  Fenetre fen;
  std::thread::id threadClic;
  QObject::connect(fen.boutons[0], &QPushButton::clicked, [&] {
    threadClic = std::this_thread::get_id();
    fen.chat->appendPlainText("Robot  : " + fen.saisie->text());
  });
  const Hwnd saisie = f.Handle(fen.saisie), chat = f.Handle(fen.chat), bouton = f.Handle(fen.boutons[0]);
  // The main thread runs this loop, so calls forwarded to the GUI thread execute while the engine
  // thread waits.
  QEventLoop boucle;
  std::string lu;
  std::thread moteur([&] {
    f.FixeTexte(saisie, "hello");
    f.BoutonEnfonce(bouton);
    f.BoutonRelache(bouton);
    // The read sees the line the click handler appended, so each forwarded call has finished
    // before it returns.
    lu = f.LitTexte(chat, f.LongueurTexte(chat));
    // Queued onto the loop so it quits only after the engine thread's calls are done; join follows
    // exec.
    QMetaObject::invokeMethod(&boucle, [&] { boucle.quit(); }, Qt::QueuedConnection);
  });
  boucle.exec();
  moteur.join();
  EXPECT_EQ(lu, "Robot  : hello");
  EXPECT_EQ(threadClic, std::this_thread::get_id());
}

}  // namespace
}  // namespace melo
