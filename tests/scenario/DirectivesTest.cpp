// The scenario language as both script runners read it: every directive's
// forms, the messages they print for a bad line, and what the lines before
// and the runner allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/Directives.h"

namespace melo::scenario {
namespace {

using C = Console::Action;
using Q = DansFenetre::Quoi;
using F = DansFenetre::Action;
using G = Salle::Genre;

// Analyse's result is compared with operator==, so every field must match. In DansFenetre and
// ParNom this includes the label that later error messages quote.
struct CasBon {
  std::string ligne;
  Directive attendu;
};

// Fields follow the aggregate's order: window, action, argument, label. The label is the directive
// words without the argument, so "browser letter É" keeps only "browser letter".
DansFenetre Dans(Q q, F a, Argument arg, const char* directive) { return {q, a, std::move(arg), directive}; }
// ms stays 0 except for talk. There the seconds become milliseconds while the text keeps them as
// written: "talk Bob 2.5" gives "2.5" and 2500.
Salle Evenement(G g, const char* verbe, const char* pseudo, const char* texte, int64_t ms = 0) {
  return {g, verbe, pseudo, texte, ms};
}

// Seconds become whole milliseconds: "wait 1.5" gives 1500, and "title-length 0.0004" gives 0.
// "choose none" yields an empty Choix, while any other rest, spaces included, is taken as the
// path. Console volume and browser tile take integers, and period and silence keep their digits as
// text. On and off, or yes and no, become booleans.
TEST(Directives, EachGoodFormGivesItsValue) {
  const std::vector<CasBon> cas = {
      {"nick Bob", Pseudo{"Bob"}},
      {"start", Demarre{}},
      {"attach-miss", RateAttache{}},
      {"answer no", Reponse{"no"}},
      {"choose data2", Choix{"data2"}},
      {"choose /un dossier/data ", Choix{"/un dossier/data "}},
      {"choose none", Choix{}},
      {"wait 1.5", Attente{1500}},
      {"wait 0", Attente{0}},
      {"title-length 0.0004", LongueurTitre{0}},
      {"title-length 2", LongueurTitre{2000}},
      {"end-title", FinTitre{}},
      {"player fail", PanneLecteur{false}},
      {"player stall", PanneLecteur{true}},
      {"state", Etat{}},
      {"queue", File{}},
      {"measure-windows 10", MesureFenetres{10000}},
      {"capture 01-attache", Capture{"01-attache"}},
      {"capture-window DirPathShell", CaptureFenetre{"DirPathShell"}},
      // TEXT is the rest after one space, spaces kept.
      {"console entry  $A1 ", Console{C::Entree, std::string(" $A1 ")}},
      {"console entry", Console{C::Entree, std::string()}},
      {"console volume 0", Console{C::Volume, 0}},
      {"console volume 100", Console{C::Volume, 100}},
      {"console announcements on", Console{C::Annonces, true}},
      {"console antisilence off", Console{C::AntiSilence, false}},
      {"console period 300", Console{C::Periode, std::string("300")}},
      {"console silence 5", Console{C::Silence, std::string("5")}},
      {"console ontop yes", Console{C::Dessus, true}},
      {"console ontop no", Console{C::Dessus, false}},
      {"verify stop", Dans(Q::Verification, F::Stop, {}, "verify stop")},
      {"verify close", Dans(Q::Verification, F::Ferme, {}, "verify close")},
      {"browser letter É", Dans(Q::Navigateur, F::Lettre, std::string("É"), "browser letter")},
      {"browser tile 0", Dans(Q::Navigateur, F::Tuile, 0, "browser tile")},
      {"browser tile 25", Dans(Q::Navigateur, F::Tuile, 25, "browser tile")},
      {"browser search", Dans(Q::Navigateur, F::Recherche, std::string(), "browser search")},
      {"browser search  moon", Dans(Q::Navigateur, F::Recherche, std::string(" moon"), "browser search")},
      {"browser pick 3", Dans(Q::Navigateur, F::Choisit, 3, "browser pick")},
      {"browser close", Dans(Q::Navigateur, F::Ferme, {}, "browser close")},
      {"editor type Bonne écoute", Dans(Q::Editeur, F::Tape, std::string("Bonne écoute"), "editor type")},
      {"editor add", Dans(Q::Editeur, F::Ajoute, std::string(), "editor add")},
      {"editor validate", Dans(Q::Editeur, F::Valide, {}, "editor validate")},
      {"editor delete 2", Dans(Q::Editeur, F::Supprime, 2, "editor delete")},
      {"editor edit 1", Dans(Q::Editeur, F::Modifie, 1, "editor edit")},
      {"editor cancel", Dans(Q::Editeur, F::Annule, {}, "editor cancel")},
      {"editor close", Dans(Q::Editeur, F::Ferme, {}, "editor close")},
      {"rights add Alice", Dans(Q::Droits, F::Ajoute, std::string("Alice"), "rights add")},
      {"rights press-add", Dans(Q::Droits, F::AppuieAjouter, {}, "rights press-add")},
      {"rights remove 1", Dans(Q::Droits, F::Retire, 1, "rights remove")},
      {"rights help", Dans(Q::Droits, F::Aide, {}, "rights help")},
      {"rights close", Dans(Q::Droits, F::Ferme, {}, "rights close")},
      {"preferences general", Dans(Q::Preferences, F::General, {}, "preferences general")},
      {"preferences perso", Dans(Q::Preferences, F::Perso, {}, "preferences perso")},
      {"preferences default", Dans(Q::Preferences, F::ParDefaut, {}, "preferences default")},
      {"preferences free", Dans(Q::Preferences, F::Libre, {}, "preferences free")},
      {"preferences text Salut", Dans(Q::Preferences, F::Texte, std::string("Salut"), "preferences text")},
      {"preferences ok", Dans(Q::Preferences, F::Ok, {}, "preferences ok")},
      {"preferences cancel", Dans(Q::Preferences, F::Annule, {}, "preferences cancel")},
      {"preferences close", Dans(Q::Preferences, F::Ferme, {}, "preferences close")},
      {"click Controle Command4", ParNom{"Controle", "Command4", std::nullopt, "click Controle Command4"}},
      {"tick Controle Check2 on", ParNom{"Controle", "Check2", true, "tick Controle Check2"}},
      {"tick Controle Check1 off", ParNom{"Controle", "Check1", false, "tick Controle Check1"}},
      {"click pref Option2", ParNom{"pref", "Option2", std::nullopt, "click pref Option2"}},
      {"say Bob $A1  ", Evenement(G::Ligne, "say", "Bob", "$A1  ")},
      {"say Bob", Evenement(G::Ligne, "say", "Bob", "")},
      {"pm Bob $liste", Evenement(G::Ligne, "pm", "Bob", "$liste")},
      {"pmfr Bob $aide", Evenement(G::Ligne, "pmfr", "Bob", "$aide")},
      {"join Bob", Evenement(G::Ligne, "join", "Bob", "")},
      {"joinfr Bob", Evenement(G::Ligne, "joinfr", "Bob", "")},
      {"block Bob", Evenement(G::Ligne, "block", "Bob", "")},
      {"unblock Bob", Evenement(G::Ligne, "unblock", "Bob", "")},
      {"refuse-audio", Evenement(G::Ligne, "refuse-audio", "", "")},
      {"line  * a line *", Evenement(G::Ligne, "line", "", " * a line *")},
      {"clear", Evenement(G::Efface, "clear", "", "")},
      {"talk Bob 2.5", Evenement(G::Parle, "talk", "Bob", "2.5", 2500)},
      {"gone", Evenement(G::Partie, "gone", "", "")},
  };
  // EXPECT_TRUE over == is used here, so a failure reports only the traced line and not the two
  // values.
  for (const CasBon& c : cas) {
    SCOPED_TRACE(c.ligne);
    EXPECT_TRUE(Analyse(c.ligne) == c.attendu);
  }
}

// Every console action listed parses to an empty argument. Any extra word must throw ErreurScript
// with a message naming the action.
TEST(Directives, TheConsoleButtonsAndMenusTakeNoArgument) {
  const std::vector<std::pair<std::string, C>> cas = {
      {"stop", C::Stop},         {"skip", C::Skip},
      {"pause", C::Pause},       {"resume", C::Reprise},
      {"auto", C::Auto},         {"talk", C::Parle},
      {"publish", C::Publie},    {"change-data", C::ChangeData},
      {"quit", C::Quitte},       {"verify", C::Verifie},
      {"browser", C::Navigateur}, {"announcements-editor", C::EditeurAnnonces},
      {"rights", C::Droits},     {"preferences", C::Preferences},
      {"help", C::Aide},
  };
  for (const auto& [mot, action] : cas) {
    SCOPED_TRACE(mot);
    EXPECT_TRUE(Analyse("console " + mot) == Directive(Console{action, {}}));
    // ADD_FAILURE runs only if Analyse returned instead of throwing.
    try {
      Analyse("console " + mot + " x");
      ADD_FAILURE() << "no error";
    } catch (const ErreurScript& e) {
      EXPECT_STREQ(e.what(), ("unexpected argument to console " + mot).c_str());
    }
  }
}

struct CasMauvais {
  std::string ligne;
  std::string message;
};

// Messages must match exactly. Directive words are case-sensitive ("Start"). click checks the
// window name and the control. A bare "console" reports an empty action after the colon. A bare
// "verify" is reported as an unknown directive. Seconds must be plain non-negative decimals, so
// "-1", "2s" and "1e8" are refused. browser tile allows 0 to 25 and reports 26 as out of range.
// "browser pick -1" fails as not a line number.
TEST(Directives, EachBadFormSaysWhatIsWrong) {
  const std::vector<CasMauvais> cas = {
      {"dance", "unknown directive: dance"},
      {"click Controle", "click takes a window's name and one of its controls"},
      {"click Nulle Command1", "click takes a window's name and one of its controls"},
      {"click Controle Command4 x", "unexpected argument to click"},
      {"tick Controle Command4 on", "tick Controle Command4: not a check box"},
      {"tick Controle Check1", "tick takes on or off"},
      {"Start", "unknown directive: Start"},
      {"nick", "nick takes one word"},
      {"nick Bob Al", "nick takes one word"},
      {"start now", "unexpected argument to start"},
      {"attach-miss x", "unexpected argument to attach-miss"},
      {"answer maybe", "answer takes yes, no, ok or cancel"},
      {"answer yes no", "answer takes yes, no, ok or cancel"},
      {"choose", "choose takes a path or none"},
      {"wait", "missing number of seconds"},
      {"wait x", "bad number of seconds: x"},
      {"wait 2s", "bad number of seconds: 2s"},
      {"wait -1", "bad number of seconds: -1"},
      {"wait 1e8", "bad number of seconds: 1e8"},
      {"wait 2 3", "unexpected argument to wait"},
      {"title-length", "missing number of seconds"},
      {"title-length 3 x", "unexpected argument to title-length"},
      {"measure-windows x", "bad number of seconds: x"},
      {"end-title now", "unexpected argument to end-title"},
      {"player", "player takes fail or stall"},
      {"player fail now", "player takes fail or stall"},
      {"state x", "unexpected argument to state"},
      {"queue x", "unexpected argument to queue"},
      {"capture", "capture takes a plain name"},
      {"capture a/b", "capture takes a plain name"},
      {"capture ..", "capture takes a plain name"},
      {"capture-window", "capture-window takes a window's name"},
      {"capture-window Bureau", "capture-window takes a window's name"},
      {"capture-window TesteMP3 x", "unexpected argument to capture-window"},
      {"console", "unknown console action: "},
      {"console dance", "unknown console action: dance"},
      {"console volume", "console volume takes 0 to 100"},
      {"console volume 101", "console volume takes 0 to 100"},
      {"console volume 7x", "console volume takes 0 to 100"},
      {"console announcements", "console announcements takes on or off"},
      {"console antisilence yes", "console antisilence takes on or off"},
      {"console ontop on", "console ontop takes yes or no"},
      {"verify", "unknown directive: verify"},
      {"verify dance", "unknown directive: verify dance"},
      {"verify stop now", "unexpected argument to verify stop"},
      {"browser letter", "browser letter takes one letter"},
      {"browser letter ab", "browser letter takes one letter"},
      {"browser tile", "browser tile takes a line number"},
      {"browser tile x", "browser tile takes a line number"},
      {"browser tile 26", "browser tile takes 0 to 25"},
      {"browser pick -1", "browser pick takes a line number"},
      {"browser close x", "unexpected argument to browser close"},
      {"browser stop", "unknown directive: browser stop"},
      {"editor delete", "editor delete takes a line number"},
      {"editor edit 1.5", "editor edit takes a line number"},
      {"editor validate x", "unexpected argument to editor validate"},
      {"rights remove a", "rights remove takes a line number"},
      {"rights validate", "unknown directive: rights validate"},
      {"rights help x", "unexpected argument to rights help"},
      {"preferences ok x", "unexpected argument to preferences ok"},
      {"preferences stop", "unknown directive: preferences stop"},
      {"say", "say needs a nickname"},
      {"pm", "pm needs a nickname"},
      {"join", "join needs a nickname"},
      {"join Bob x", "unexpected argument to join"},
      {"refuse-audio x", "unexpected argument to refuse-audio"},
      {"clear x", "unexpected argument to clear"},
      {"gone x", "unexpected argument to gone"},
      {"talk", "talk needs a nickname"},
      {"talk Bob", "missing number of seconds"},
      {"talk Bob x", "bad number of seconds: x"},
  };
  // e.what() is a const char*, so EXPECT_EQ against std::string compares the contents.
  for (const CasMauvais& c : cas) {
    SCOPED_TRACE(c.ligne);
    try {
      Analyse(c.ligne);
      ADD_FAILURE() << "no error";
    } catch (const ErreurScript& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// A line that is empty, a lone CR, or starts with '#' gives nothing, even when the rest is a valid
// directive. A trailing CR is dropped before parsing, so "start\r" reads as start.
TEST(LecteurScript, BlankLinesAndCommentsGiveNothing) {
  LecteurScript l;
  for (const char* ligne : {"", "\r", "# start twice", "#"}) EXPECT_FALSE(l.Lit(ligne)) << ligne;
  EXPECT_TRUE(l.Lit("start\r") == Directive(Demarre{}));
}

// A message of "" means the last line must be accepted too.
struct CasOrdre {
  const char* nom;
  Moyens moyens;
  std::vector<std::string> lignes;  // all accepted but the last, which gives `message` ("" for none)
  std::string message;
};

// Default Moyens stands for melorama-sim: no desktop, no captures folder, simulated player. Room
// events before start are held, but clear and talk are refused. Console and window directives
// before start are refused in melorama-sim and accepted by the desktop program. attach-miss is
// allowed only before start and only on the desktop. capture and capture-window need both the
// desktop and a captures folder.
TEST(LecteurScript, WhatTheLinesBeforeAndTheRunnerAllow) {
  const Moyens sim, bureau{.bureau = true}, captures{.bureau = true, .captures = true},
      reel{.lecteurSimule = false};
  const std::vector<CasOrdre> cas = {
      {"nick after start", sim, {"nick Bob", "start", "nick Al"}, "nick after start"},
      {"start twice", sim, {"start", "start"}, "start given twice"},
      {"start twice, desktop", bureau, {"start", "start"}, "start given twice"},
      {"missed attaches, then the attach", bureau, {"attach-miss", "attach-miss", "start"}, ""},
      {"missed attach after start", bureau, {"start", "attach-miss"}, "attach-miss after start"},
      {"lines held until start", sim, {"say Bob $A1", "join Al", "line x", "refuse-audio", "gone", "start"}, ""},
      {"clear before start", bureau, {"clear"}, "clear before start"},
      {"talk before start", sim, {"talk Bob 2"}, "talk before start"},
      {"clear and talk after start", sim, {"start", "clear", "talk Bob 2"}, ""},
      {"console before start", sim, {"answer yes", "choose none", "wait 1", "state", "console stop"},
       "console before start"},
      {"window before start", sim, {"browser close"}, "browser before start"},
      {"console and windows wait for an attach by hand", bureau, {"console stop", "verify stop", "preferences ok"},
       ""},
      {"attach-miss in melorama-sim", sim, {"attach-miss"}, "attach-miss needs the desktop program"},
      {"measure-windows in melorama-sim", sim, {"start", "measure-windows 1"},
       "measure-windows needs the desktop program"},
      {"capture in melorama-sim", sim, {"capture x"}, "capture needs the desktop program"},
      {"capture-window in melorama-sim", sim, {"capture-window TesteMP3"},
       "capture-window needs the desktop program"},
      {"capture without a folder", bureau, {"capture x"}, "capture needs --captures DIR"},
      {"capture-window without a folder", bureau, {"capture-window TesteMP3"},
       "capture-window needs --captures DIR"},
      {"pictures with a folder", captures, {"capture x", "capture-window TesteMP3", "measure-windows 1"}, ""},
      {"title-length, real player", reel, {"title-length 1"}, "title-length needs the simulated player"},
      {"end-title, real player", reel, {"start", "end-title"}, "end-title needs the simulated player"},
      {"player, real player", reel, {"player fail"}, "player needs the simulated player"},
  };
  // Each case gets a fresh reader because Lit keeps state across lines, such as whether start was
  // seen. If the last line is accepted when an error was expected, the EXPECT_EQ on an empty
  // message fails.
  for (const CasOrdre& c : cas) {
    SCOPED_TRACE(c.nom);
    LecteurScript l(c.moyens);
    for (size_t i = 0; i + 1 < c.lignes.size(); ++i) EXPECT_NO_THROW(l.Lit(c.lignes[i])) << c.lignes[i];
    try {
      l.Lit(c.lignes.back());
      EXPECT_EQ(c.message, "");
    } catch (const ErreurScript& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// A refused line leaves the reader's state unchanged. "start now" does not count as starting, so
// nick is still allowed, and the later start is not "given twice".
TEST(LecteurScript, ARefusedLineChangesNothing) {
  LecteurScript l;
  EXPECT_THROW(l.Lit("start now"), ErreurScript);
  EXPECT_FALSE(l.Demarre());
  EXPECT_NO_THROW(l.Lit("nick Bob"));
  EXPECT_NO_THROW(l.Lit("start"));
  EXPECT_TRUE(l.Demarre());
}

// FenetreFermee quotes the directive's label and names the window it acts in: Annonces for editor,
// pref for preferences.
TEST(Directives, ErrorsFoundWhilePlaying) {
  EXPECT_STREQ(FenetreFermee(std::get<DansFenetre>(Analyse("editor delete 2"))).what(),
               "editor delete: the window Annonces is not open");
  EXPECT_STREQ(FenetreFermee(std::get<DansFenetre>(Analyse("preferences ok"))).what(),
               "preferences ok: the window pref is not open");
  EXPECT_STREQ(PasDeTuile("Z").what(), "no tile shows Z");
}

}  // namespace
}  // namespace melo::scenario
