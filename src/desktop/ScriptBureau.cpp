/*
 * Loads a scenario script, checks every directive by a dry run, then plays the accepted lines on a
 * thread of its own against the live windows and engine. Execute is the single entry for both
 * passes: in check mode it only parses and validates, in play mode it reaches the windows' thread
 * through Attend (blocking) and the engine through PosteMoteur. It then waits through Synchronise
 * or AttendQue, so a program that stops answering becomes a PasDeReponse that names what was
 * awaited. Mouse and key input is built as Qt events sent straight to the real widgets. Charge
 * must run before Lance, and demarre_ is reset between them so the play pass sees "start" afresh.
 */
#include "desktop/ScriptBureau.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <algorithm>
#include <map>

#include "app/Melorama.h"
#include "desktop/Bureau.h"
#include "desktop/Moteur.h"
#include "desktop/SalleDemo.h"
#include "app/qt/Traversee.h"
#include "roomlink/LignesSalle.h"
#include "sim/Simulateur.h"
#include "support/Texte.h"
#include "ui_Controle.h"

namespace melo::bureau {
namespace {

using texte::VersAnsi;
using sim::Ms;
using sim::Numero;
using sim::SurOff;
using sim::Volume;
using sim::Secondes;

// How long the runner waits for the program before it says where it waited.
constexpr int kAttenteFenetreMs = 20000;
// Wait after a drop on the title strip for the connection procedure to return; like every wait
// here it is cut by Plafond.
constexpr int kAttenteConnexionMs = 120000;
// Longest wait in Synchronise for the engine to run what was posted to it.
constexpr int kAttenteMoteurMs = 60000;

// Raised while playing when the program does not answer in time or a window gesture fails; it is
// not an ErreurScript, so only Joue's catch of std::exception takes it.
struct PasDeReponse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// MELO_ATTENTE_MAX (seconds) shortens every wait, for tests of a program
// that stopped answering.
int Plafond(int ms) {
  const char* v = std::getenv("MELO_ATTENTE_MAX");
  const int max = v ? std::atoi(v) : 0;
  // Example: with MELO_ATTENTE_MAX=5 and ms=20000 the wait is min(20000, 5000) = 5000 ms; unset,
  // zero, negative or non-numeric values leave ms unchanged.
  return max > 0 ? std::min(ms, max * 1000) : ms;
}

void Dors(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Builds the event at a global point, converted to the widget's coordinates; the left button is
// reported as held except on release, where no button remains down. sendEvent delivers
// synchronously, so callers run this on the windows' thread.
void Souris(QWidget* w, QEvent::Type type, QPoint global) {
  QMouseEvent e(type, w->mapFromGlobal(global), global, Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Press then release at the widget's centre, with no move in between.
void Clique(QWidget* w) {
  const QPoint c = w->mapToGlobal(w->rect().center());
  Souris(w, QEvent::MouseButtonPress, c);
  Souris(w, QEvent::MouseButtonRelease, c);
}

// Return pressed and released, as the operator validating a box.
void Entree(QWidget* w) {
  QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &appui);
  QApplication::sendEvent(w, &relache);
}

// Keys typed into a box, as the operator types them over what it holds.
void Tape(QLineEdit* e, const QString& t) {
  e->setFocus();
  // Selecting all first makes the first typed character replace what the box held.
  e->selectAll();
  auto touche = [e](int cle, const QString& texte) {
    QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, texte);
    QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, texte);
    QApplication::sendEvent(e, &appui);
    QApplication::sendEvent(e, &relache);
  };
  // An empty text still has to clear the box, so one Backspace erases the selection.
  if (t.isEmpty()) touche(Qt::Key_Backspace, QString());
  // Each character goes as a key event with key code 0 and the character as its text, so the box
  // inserts the text itself.
  for (QChar c : t) touche(0, QString(c));
}

// A click (or a double click) on line n (from 1) of a list box.
void CliqueLigne(QListWidget* l, int n, bool deux) {
  // n counts from 1; out of range names the list by its object name.
  if (n < 1 || n > l->count()) throw ErreurScript("the list " + l->objectName().toStdString() + " has no line " + std::to_string(n));
  // Scrolls first so the item's rect lies inside the viewport before its centre is taken.
  l->scrollToItem(l->item(n - 1));
  // A list receives mouse input through its viewport, so events go there, in viewport coordinates.
  QWidget* v = l->viewport();
  const QPoint p = v->mapToGlobal(l->visualItemRect(l->item(n - 1)).center());
  Souris(v, QEvent::MouseButtonPress, p);
  Souris(v, QEvent::MouseButtonRelease, p);
  if (!deux) return;
  // After the first press and release, a double click continues as double-click then release, the
  // order Qt gives for real input.
  Souris(v, QEvent::MouseButtonDblClick, p);
  Souris(v, QEvent::MouseButtonRelease, p);
}

// Finds a child of type W with that object name anywhere under w, and throws naming both the
// control and the window when none exists.
template <class W>
W* Enfant(QWidget* w, const QString& nom) {
  W* e = w->findChild<W*>(nom);
  if (!e) throw ErreurScript("no control " + nom.toStdString() + " in " + w->objectName().toStdString());
  return e;
}

}  // namespace

ScriptBureau::~ScriptBureau() {
  // A joinable std::thread destroyed without join or detach calls std::terminate, so a script
  // still playing is detached.
  if (fil_.joinable()) fil_.detach();
}

// Line numbers count every physical line, blanks and # comments included, so errors point at the
// right line of the file; the first bad line stops the load.
bool ScriptBureau::Charge(const Options& o, std::ostream& erreurs) {
  const std::string& fichier = o.script;
  captures_ = o.captures;
  std::ifstream in(fichier, std::ios::binary);
  if (!in) {
    erreurs << "melorama: cannot read the script " << fichier << "\n";
    return false;
  }
  std::string ligne;
  int n = 0;
  while (std::getline(in, ligne)) {
    ++n;
    // Strips the CR of CRLF files before the empty and comment tests.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne[0] == '#') continue;
    try {
      Execute(ligne, true);
    } catch (const ErreurScript& e) {
      erreurs << "melorama: " << fichier << ": line " << n << ": " << e.what() << "\n";
      return false;
    }
    lignes_.emplace_back(n, ligne);
  }
  // The check pass sets demarre_ on "start"; without this reset the play pass would reject the
  // same "start" as coming after start.
  demarre_ = false;
  return true;
}

void ScriptBureau::Lance(Bureau& bureau) {
  // Set before the thread starts, since Joue reads bureau_ from the first line.
  bureau_ = &bureau;
  fil_ = std::thread([this] { Joue(); });
}

void ScriptBureau::Joue() {
  for (const auto& [n, ligne] : lignes_) {
    numero_ = n;
    try {
      Execute(ligne, false);
    } catch (const std::exception& e) {
      // Each failure goes to stderr and to the journal as SCRIPT-ERROR with its line number, then
      // asks the desktop to end with code 3.
      std::cerr << "melorama: script line " << n << " (" << ligne << "): " << e.what() << "\n";
      bureau_->Journ().Ecrit(std::string("SCRIPT-ERROR line ") + std::to_string(n) + ": " + e.what());
      bureau_->Termine(3);
    }
  }
}

// Each directive is checked the same way whether it is only read (essai)
// or played.
void ScriptBureau::Execute(const std::string& directive, bool essai) {
  // The same checks run in both passes, so a line accepted by Charge parses identically when
  // played; only the !essai branches act.
  Lecture l(directive);
  const std::string verbe = l.Mot();
  auto sansArgument = [&] { l.Termine(verbe); };
  if (verbe == "nick") {
    // The robot's nickname can only be set before the drag that starts the program.
    if (demarre_) throw ErreurScript("nick after start");
    const std::string pseudo = VersAnsi(l.Mot());
    if (pseudo.empty() || !l.Fini()) throw ErreurScript("nick takes one word");
    if (!essai) Attend(bureau_, [&] { bureau_->Salle()->FixePseudoRobot(pseudo); });
  } else if (verbe == "start" || verbe == "attach-miss") {
    sansArgument();
    if (demarre_) throw ErreurScript(verbe + " after start");
    // Only "start" marks the start: after attach-miss, another attach-miss, a nick or a start are
    // still accepted.
    demarre_ = verbe == "start";
    // true drops on the room's title strip, false on its chat.
    if (!essai) Glisse(verbe == "start");
  } else if (verbe == "answer") {
    const std::string m = l.Mot();
    if ((m != "yes" && m != "no" && m != "ok" && m != "cancel") || !l.Fini())
      throw ErreurScript("answer takes yes, no, ok or cancel");
    if (!essai) bureau_->RepondraBoite(m);
  } else if (verbe == "choose") {
    // The rest of the line is taken whole, so a path may hold spaces; "none" becomes an empty
    // optional.
    const std::string c = l.Reste();
    if (c.empty()) throw ErreurScript("choose takes a path or none");
    if (!essai) bureau_->ChoisiraRepertoire(c == "none" ? std::nullopt : std::optional<std::string>(c));
  } else if (verbe == "wait") {
    const double s = Secondes(l.Mot());
    sansArgument();
    // Sleeps on the runner's thread; the program keeps running meanwhile.
    if (!essai) Dors(static_cast<int>(Ms(s)));
  } else if (verbe == "title-length") {
    const int64_t ms = Ms(Secondes(l.Mot()));
    sansArgument();
    if (!essai)
      Attend(bureau_, [&] {
        // Runs on the engine's thread: fixes the title's duration and sets LongueurImposee
        // alongside it.
        bureau_->PosteMoteur([ms](Moteur& m) {
          m.Lecteur().DureeTitreMs = ms;
          m.Lecteur().LongueurImposee = true;
        });
      });
  } else if (verbe == "end-title") {
    sansArgument();
    if (!essai)
      Attend(bureau_, [&] { bureau_->PosteMoteur([](Moteur& m) { m.Execute([&m](Melorama&) { m.Lecteur().TermineTitre(); }); }); });
  } else if (verbe == "player") {
    const std::string m = l.Mot();
    if (!l.Fini() || (m != "fail" && m != "stall")) throw ErreurScript("player takes fail or stall");
    if (!essai)
      Attend(bureau_, [&] {
        // Sets EchecProchain for "fail" or BlocageProchain for "stall" on the engine's thread.
        bureau_->PosteMoteur([m](Moteur& mo) { (m == "fail" ? mo.Lecteur().EchecProchain : mo.Lecteur().BlocageProchain) = true; });
      });
  } else if (verbe == "state" || verbe == "queue") {
    sansArgument();
    if (!essai) Etat(verbe == "queue");
  } else if (verbe == "measure-windows") {
    const double s = Secondes(l.Mot());
    sansArgument();
    if (!essai) MesureFenetres(static_cast<int>(Ms(s)));
  } else if (verbe == "capture") {
    const std::string nom = l.Reste();
    // Rejecting '/' and ".." keeps the picture inside the captures folder.
    if (nom.empty() || nom.find('/') != std::string::npos || nom.find("..") != std::string::npos)
      throw ErreurScript("capture takes a plain name");
    // Checked against the options given to Charge, so a script that captures fails at load without
    // --captures.
    if (captures_.empty()) throw ErreurScript("capture needs --captures DIR");
    if (!essai) Capture(nom);
  } else if (verbe == "capture-window") {
    const std::string nom = l.Mot();
    sansArgument();
    if (captures_.empty()) throw ErreurScript("capture-window needs --captures DIR");
    // Only these window names are accepted, matching the names CaptureFenetre resolves.
    static const std::vector<std::string> fenetres = {"Principale", "ConnexMan", "Controle", "SalleDemo",
                                                      "TesteMP3", "Annonces", "pref", "DroitsOp", "Aidedroits",
                                                      "VisuTitres", "DirPathShell", "AideFr"};
    if (std::find(fenetres.begin(), fenetres.end(), nom) == fenetres.end())
      throw ErreurScript("capture-window takes a window's name");
    if (!essai) CaptureFenetre(nom);
  } else if (verbe == "verify" || verbe == "browser" || verbe == "editor" || verbe == "rights" ||
             verbe == "preferences") {
    const std::string action = l.Mot();
    // The rest after the action is passed raw; Fenetre decides whether the action takes text.
    Fenetre(verbe, action, l.Reste(), essai);
  } else if (verbe == "console") {
    // The console may also come from an attach made by hand: the runner
    // waits for it to show.
    const std::string action = l.Mot();
    Console(action, l.Reste(), essai);
  } else {
    // Any other first word is tried as a room directive, which throws on unknown words.
    Salle(verbe, l, essai);
  }
}

// --- The room, as other users ---

void ScriptBureau::Salle(const std::string& verbe, Lecture& l, bool essai) {
  // Each value tells whether the directive takes a nickname as its first word (1) or none (0).
  static const std::map<std::string, int> mots = {
      {"say", 1},   {"pm", 1},      {"pmfr", 1},         {"join", 1},   {"joinfr", 1}, {"block", 1},
      {"unblock", 1}, {"refuse-audio", 0}, {"line", 0}, {"clear", 0},   {"talk", 1},   {"gone", 0}};
  const auto m = mots.find(verbe);
  if (m == mots.end()) throw ErreurScript("unknown directive: " + verbe);
  const std::string nick = m->second ? l.Mot() : "";
  if (m->second && nick.empty()) throw ErreurScript(verbe + " needs a nickname");
  // These verbs take the rest of the line as text; for talk it is a duration in seconds, turned
  // into milliseconds for Parle.
  const bool avecTexte = verbe == "say" || verbe == "pm" || verbe == "pmfr" || verbe == "talk" || verbe == "line";
  const std::string reste = avecTexte ? l.Reste() : "";
  if (!avecTexte && !l.Fini()) throw ErreurScript("unexpected argument to " + verbe);
  const int64_t parole = verbe == "talk" ? Ms(Secondes(reste)) : 0;
  if (essai) return;
  // Locals are captured by reference, which holds because Attend returns only after the lambda has
  // run.
  Attend(bureau_, [&] {
    SalleDemo* s = bureau_->Salle();
    if (verbe == "clear") return s->Efface();
    if (verbe == "gone") return s->Ferme();
    if (verbe == "talk") return s->Parle(VersAnsi(nick), parole);
    // LigneAction builds a room line from the verb, nickname, text and the robot's nickname; when
    // it yields one, the line is shown and journaled, escaped, as CHAT.
    if (auto ligne = LigneAction(verbe, VersAnsi(nick), VersAnsi(reste), s->Modele().PseudoRobot())) {
      s->AjouteLigne(*ligne);
      bureau_->Journ().Ecrit("CHAT " + sim::Simulateur::Echappe(*ligne));
    }
  });
}

// The operator's drag, with the pointer of the display: press on the attach
// form, move onto the room's title strip (or its chat), release.
void ScriptBureau::Glisse(bool surTitre) {
  // The form must be visible before its centre can be pressed.
  AttendQue([this] { return bureau_->Attache()->isVisible(); }, kAttenteFenetreMs, "the attach form to show");
  int avant = 0;
  QPoint depart, arrivee;
  Attend(bureau_, [&] {
    QWidget* f = bureau_->Attache();
    // The count of returned connections is read before the drag, so the wait after release can see
    // one more.
    avant = bureau_->Vue().connexionsTerminees;
    depart = f->mapToGlobal(f->rect().center());
    arrivee = surTitre ? bureau_->Salle()->PointTitre() : bureau_->Salle()->PointChat();
    // Moves the real pointer too, since the form follows the display's pointer during the drag.
    QCursor::setPos(depart);
    Souris(f, QEvent::MouseButtonPress, depart);
  });
  // Eight moves 60 ms apart; example: from (100,100) to (500,300), step 4 sets (100,100) +
  // (400,200)*4/8 = (300,200).
  constexpr int kPas = 8;
  for (int i = 1; i <= kPas; ++i) {
    Dors(60);
    Attend(bureau_, [&] { QCursor::setPos(depart + (arrivee - depart) * i / kPas); });
  }
  Dors(300);  // a few ticks of the form's timer over the target
  Attend(bureau_, [&] {
    // A widget that grabbed the mouse on the press is where Qt sends the release, so it gets it;
    // otherwise the form does.
    QWidget* f = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : bureau_->Attache();
    Souris(f, QEvent::MouseButtonRelease, arrivee);
  });
  if (surTitre) {
    AttendQue([this, avant] { return bureau_->Vue().connexionsTerminees > avant; }, kAttenteConnexionMs,
              "the connection procedure to return");
  } else {
    // A drop on the chat starts no connection, so only the engine's queue is drained.
    Synchronise("the release to be handled");
  }
}

// --- The console's widgets ---

void ScriptBureau::Console(const std::string& action, const std::string& reste, bool essai) {
  // Pointers to members of the generated console UI, resolved on the UiConsole instance when
  // played.
  static const std::map<std::string, QPushButton* Ui::Controle::*> boutons = {
      {"stop", &Ui::Controle::Command2},  {"skip", &Ui::Controle::Command4}, {"pause", &Ui::Controle::Command5},
      {"resume", &Ui::Controle::Command1}, {"auto", &Ui::Controle::Command7}};
  static const std::map<std::string, QAction* Ui::Controle::*> menus = {
      {"publish", &Ui::Controle::mnuCreationListe}, {"change-data", &Ui::Controle::mnuChangerRep},
      {"quit", &Ui::Controle::mnuQuitter},          {"verify", &Ui::Controle::mnuVerifier},
      {"rights", &Ui::Controle::mnuDroits},         {"preferences", &Ui::Controle::mnuPreferences},
      {"help", &Ui::Controle::mnuAide}};
  auto sansTexte = [&] {
    if (!reste.empty()) throw ErreurScript("unexpected argument to console " + action);
  };
  // Built during the check pass so argument errors show at load; only called when played.
  std::function<void(Ui::Controle&)> faire;
  if (auto b = boutons.find(action); b != boutons.end()) {
    sansTexte();
    faire = [m = b->second](Ui::Controle& u) { (u.*m)->click(); };
  } else if (auto me = menus.find(action); me != menus.end()) {
    sansTexte();
    faire = [m = me->second](Ui::Controle& u) { (u.*m)->trigger(); };
  } else if (action == "talk") {
    sansTexte();
    // Label15 and Label29 are labels, so they get a synthesized mouse click instead of click().
    faire = [](Ui::Controle& u) { Clique(u.Label15); };
  } else if (action == "browser") {
    sansTexte();
    faire = [](Ui::Controle& u) { Clique(u.Label29); };
  } else if (action == "announcements-editor") {
    sansTexte();
    faire = [](Ui::Controle& u) { u.Command3->click(); };
  } else if (action == "entry") {
    faire = [t = reste](Ui::Controle& u) {
      u.Text1->setText(QString::fromStdString(t));
      Entree(u.Text1);
    };
  } else if (action == "volume") {
    const int v = Volume(reste);
    faire = [v](Ui::Controle& u) { u.ScrollVolume->setValue(v); };
  } else if (action == "announcements" || action == "antisilence") {
    const bool on = SurOff(action, reste);
    faire = [on, check = action == "announcements" ? &Ui::Controle::Check1 : &Ui::Controle::Check2](Ui::Controle& u) {
      // Clicks only when the box differs from the wanted state, so the directive sets a state
      // rather than toggling.
      if ((u.*check)->isChecked() != on) (u.*check)->click();
    };
  } else if (action == "period" || action == "silence") {
    // A hidden box cannot be clicked nor typed in.
    faire = [t = reste, boite = action == "period" ? &Ui::Controle::Text2 : &Ui::Controle::Text3](Ui::Controle& u) {
      QLineEdit* e = u.*boite;
      // The directive is skipped silently while the box is hidden.
      if (!e->isVisible()) return;
      Clique(e);
      e->setText(QString::fromStdString(t));
      Entree(e);
    };
  } else if (action == "ontop") {
    if (reste != "yes" && reste != "no") throw ErreurScript("console ontop takes yes or no");
    faire = [oui = reste == "yes"](Ui::Controle& u) { (oui ? u.mnuOui : u.mnuNon)->trigger(); };
  } else {
    throw ErreurScript("unknown console action: " + action);
  }
  if (essai) return;
  // Waits for the console, then for the engine's queue to drain, so the click lands on settled
  // widgets.
  AttendQue([this] { return bureau_->Console()->isVisible(); }, kAttenteFenetreMs, "the console to show");
  Synchronise("the engine before the click");
  Attend(bureau_, [&] { faire(bureau_->UiConsole()); });
}

// --- The windows the console opens, through their widgets ---

void ScriptBureau::Fenetre(const std::string& verbe, const std::string& action, const std::string& reste, bool essai) {
  using Geste = std::function<void(QWidget*)>;
  const std::string directive = verbe + " " + action;
  const QString texte = QString::fromStdString(reste);
  auto sansTexte = [&] {
    if (!reste.empty()) throw ErreurScript("unexpected argument to " + directive);
  };
  // These factories build gestures that look their control up by name only when played, inside the
  // window given then.
  auto clic = [](const char* bouton) -> Geste { return [=](QWidget* w) { Enfant<QAbstractButton>(w, bouton)->click(); }; };
  auto tape = [texte](const char* boite) -> Geste { return [=](QWidget* w) { Tape(Enfant<QLineEdit>(w, boite), texte); }; };
  auto ligne = [](const char* liste, int n, bool deux) -> Geste {
    return [=](QWidget* w) { CliqueLigne(Enfant<QListWidget>(w, liste), n, deux); };
  };
  const Geste ferme = [](QWidget* w) { w->close(); };
  std::string fenetre;
  std::vector<Geste> gestes;  // each waits for the engine to handle the one before
  // Tested before the verb branches, so "close" works for every window; a verb branch may still
  // replace it.
  if (action == "close") {
    sansTexte();
    gestes = {ferme};
  }
  if (verbe == "verify") {
    fenetre = "TesteMP3";
    // The comma operator runs the argument check, then sets the gesture.
    if (action == "stop") sansTexte(), gestes = {clic("Command1")};
  } else if (verbe == "browser") {
    fenetre = "VisuTitres";
    if (action == "letter") {
      if (VersAnsi(reste).size() != 1) throw ErreurScript("browser letter takes one letter");
      gestes = {[texte](QWidget* w) {
        // Looks through the 26 tiles Label1_0 to Label1_25 for the one showing the letter; Clique
        // returns void, so the return both clicks and leaves.
        for (int i = 0; i < 26; ++i)
          if (auto* t = Enfant<QLabel>(w, "Label1_" + QString::number(i)); t->text() == texte) return Clique(t);
        throw ErreurScript("no tile shows " + texte.toStdString());
      }};
    } else if (action == "tile") {
      const int n = Numero(reste, directive);
      // Numero parses the number; the upper bound 25 matches the last tile.
      if (n > 25) throw ErreurScript("browser tile takes 0 to 25");
      gestes = {[n](QWidget* w) { Clique(Enfant<QLabel>(w, "Label1_" + QString::number(n))); }};
    } else if (action == "search") {
      gestes = {tape("Recherche"), clic("Command1")};
    } else if (action == "pick") {
      gestes = {ligne("ListeFichiers", Numero(reste, directive), true)};
    }
  } else if (verbe == "editor") {
    fenetre = "Annonces";
    if (action == "type") gestes = {tape("Nouvannonce")};
    else if (action == "add") gestes = {tape("Nouvannonce"), clic("ajout_annonce")};
    else if (action == "validate") sansTexte(), gestes = {clic("ajout_annonce")};
    else if (action == "delete") gestes = {ligne("Listedesannonces", Numero(reste, directive), false), clic("Command1")};
    else if (action == "edit") gestes = {ligne("Listedesannonces", Numero(reste, directive), false), clic("Command2")};
    else if (action == "cancel") sansTexte(), gestes = {clic("Annuler")};
  } else if (verbe == "rights") {
    fenetre = "DroitsOp";
    if (action == "add")
      gestes = {[](QWidget* w) { Clique(Enfant<QLineEdit>(w, "nom_owner_ajout")); }, tape("nom_owner_ajout"),
                clic("ajouter_owner")};
    else if (action == "press-add") sansTexte(), gestes = {clic("ajouter_owner")};
    else if (action == "remove") gestes = {ligne("Listowners", Numero(reste, directive), false), clic("supprimer_owner")};
    else if (action == "help") sansTexte(), gestes = {clic("Command3")};
  } else if (verbe == "preferences") {
    fenetre = "pref";
    static const std::map<std::string, const char*> boutons = {{"general", "Option1"}, {"perso", "Option2"},
                                                               {"free", "Option3"},    {"default", "Option4"},
                                                               {"ok", "Command1"},     {"cancel", "Command2"}};
    if (action == "text") gestes = {tape("Text1")};
    else if (auto b = boutons.find(action); b != boutons.end()) sansTexte(), gestes = {clic(b->second)};
  }
  // No gesture means the action is unknown for this verb, or a verb branch matched no action.
  if (gestes.empty()) throw ErreurScript("unknown directive: " + directive);
  if (essai) return;
  AttendQue([this, fenetre] { return bureau_->FenetreModele(fenetre)->isVisible(); }, kAttenteFenetreMs,
            "the window " + fenetre + " to show");
  for (const Geste& g : gestes) {
    // Each gesture waits for the engine to drain, so it acts on what the previous gesture caused.
    Synchronise(("the engine before " + directive).c_str());
    // A control missing from the window is said on this thread.
    const std::string erreur = Attend(bureau_, [&]() -> std::string {
      try {
        g(bureau_->FenetreModele(fenetre));
        return "";
      } catch (const std::exception& e) {
        return e.what();
      }
    });
    if (!erreur.empty()) throw PasDeReponse(directive + ": " + erreur);
  }
  Synchronise(("the engine after " + directive).c_str());
}

// --- What the program shows ---

void ScriptBureau::Etat(bool seulementFile) {
  // Drains the engine first so the view and widgets reflect everything posted before.
  Synchronise("the engine's state");
  std::vector<std::string> lignes;
  Attend(bureau_, [&] {
    const VueBot& v = bureau_->Vue();
    if (seulementFile) {
      lignes = v.file;
      return;
    }
    // The console's values are read from its widgets.
    QMainWindow* c = bureau_->Console();
    // Skips six prefix characters and takes the name up to '='; a control of that name supplies
    // the value, tried as label, line edit, check box, then scroll bar.
    for (std::string l : v.etat) {
      const size_t egal = l.find('=');
      const QString nom = QString::fromStdString(l.substr(6, egal - 6));
      QString valeur;
      bool trouve = true;
      if (auto* w = c->findChild<QLabel*>(nom))
        valeur = w->text();
      else if (auto* e = c->findChild<QLineEdit*>(nom))
        valeur = e->text();
      else if (auto* k = c->findChild<QCheckBox*>(nom))
        valeur = k->isChecked() ? "1" : "0";
      else if (auto* s = c->findChild<QScrollBar*>(nom))
        valeur = QString::number(s->value());
      else
        trouve = false;
      // A found value replaces the text after '=', escaped and in the engine's encoding; otherwise
      // the line stays as the engine wrote it.
      if (trouve) l = l.substr(0, egal + 1) + sim::Simulateur::Echappe(AnsiDepuisQt(valeur));
      lignes.push_back(l);
    }
  });
  // Written to the journal after Attend returns, off the windows' thread.
  for (const std::string& l : lignes) bureau_->Journ().Ecrit(l);
}

void ScriptBureau::Capture(const std::string& nom) {
  const std::string chemin = bureau_->Opts().captures + "/" + nom + ".png";
  const bool ecrit = Attend(bureau_, [&] {
    QScreen* ecran = QGuiApplication::primaryScreen();
    QPixmap image;
    // On xcb the whole screen is grabbed; elsewhere the visible top-level windows are painted at
    // their positions over a plain fill.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      image = ecran->grabWindow(0);
    } else {
      // No screen to read: the program's visible windows where they stand.
      image = QPixmap(ecran->geometry().size());
      image.fill(QColor(0x3a, 0x6e, 0xa5));
      QPainter p(&image);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) p.drawPixmap(w->geometry().topLeft(), w->grab());
    }
    // The folder is created on each capture, and a failed save becomes a PasDeReponse naming the
    // path.
    QDir().mkpath(QString::fromStdString(bureau_->Opts().captures));
    return image.save(QString::fromStdString(chemin));
  });
  if (!ecrit) throw PasDeReponse("cannot write " + chemin);
}

// One window as it draws itself, once it shows: NAME.png.
void ScriptBureau::CaptureFenetre(const std::string& nom) {
  // Resolved anew on each call, since the window may only exist once the program has opened it.
  auto fenetre = [this, nom]() -> QWidget* {
    if (nom == "Principale") return bureau_->Principale();
    if (nom == "ConnexMan") return bureau_->Attache();
    if (nom == "Controle") return bureau_->Console();
    if (nom == "SalleDemo") return bureau_->Salle();
    return bureau_->FenetreModele(nom);
  };
  // The window must exist and be visible before its picture is taken.
  AttendQue([fenetre] { return fenetre() && fenetre()->isVisible(); }, kAttenteFenetreMs, "the window " + nom + " to show");
  Synchronise("the engine before the picture");
  const std::string chemin = bureau_->Opts().captures + "/" + nom + ".png";
  const bool ecrit = Attend(bureau_, [&] {
    QDir().mkpath(QString::fromStdString(bureau_->Opts().captures));
    return fenetre()->grab().save(QString::fromStdString(chemin));
  });
  if (!ecrit) throw PasDeReponse("cannot write " + chemin);
}

// How long the windows take to answer, asked every 20 ms for a while:
// "WINDOWS answers=N mean=X ms max=Y ms".
void ScriptBureau::MesureFenetres(int ms) {
  using Horloge = std::chrono::steady_clock;
  const auto fin = Horloge::now() + std::chrono::milliseconds(ms);
  double somme = 0, max = 0;
  int n = 0;
  while (Horloge::now() < fin) {
    const auto t0 = Horloge::now();
    // An empty call measures only the round trip to the windows' thread.
    Attend(bureau_, [] {});
    const double d = std::chrono::duration<double, std::milli>(Horloge::now() - t0).count();
    somme += d;
    max = std::max(max, d);
    ++n;
    Dors(20);
  }
  char t[128];
  // Example: answers of 1, 2 and 6 ms give answers=3 mean=3.00 ms max=6.00 ms; with no answer the
  // mean is 0.
  std::snprintf(t, sizeof t, "WINDOWS answers=%d mean=%.2f ms max=%.2f ms", n, n ? somme / n : 0.0, max);
  bureau_->Journ().Ecrit(t);
}

void ScriptBureau::Synchronise(const char* pour) {
  // Shared because the posted lambda may outlive this frame when the engine answers after the
  // timeout.
  auto fait = std::make_shared<std::promise<void>>();
  std::future<void> f = fait->get_future();
  Attend(bureau_, [&] {
    bureau_->PosteMoteur([fait](Moteur& m) {
      m.Montre();
      // Set only after m.Montre() returns, so readiness means the engine has also run its Montre.
      fait->set_value();
    });
  });
  const int ms = Plafond(kAttenteMoteurMs);
  // The message gives whole seconds: 60000 ms reads 60 s, and with MELO_ATTENTE_MAX=5 it reads 5
  // s.
  if (f.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready)
    throw PasDeReponse("the engine did not answer in " + std::to_string(ms / 1000) + " s while waiting for " + pour);
}

template <class F>
void ScriptBureau::AttendQue(F condition, int ms, const std::string& quoi) {
  ms = Plafond(ms);
  // Checks on the windows' thread every 50 ms; 20000 ms allows 400 checks, and time spent in each
  // Attend lengthens the real wait.
  for (int t = 0; t < ms; t += 50) {
    if (Attend(bureau_, condition)) return;
    Dors(50);
  }
  // Seconds are truncated: a 1500 ms limit reads 1 s.
  throw PasDeReponse("waited " + std::to_string(ms / 1000) + " s for " + quoi);
}

}  // namespace melo::bureau
