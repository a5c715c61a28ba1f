#pragma once
// The scenario language (docs/SCENARIOS.md, docs/DESKTOP.md): each script
// line read once into a typed directive, for melorama-sim and the desktop
// program's script runner alike, with one set of error messages.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace melo::scenario {

struct ErreurScript : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a directive's words one at a time; TEXT is what is left after the
// words and one space, taken as it stands.
class Lecture {
 public:
  explicit Lecture(const std::string& l) : l_(l) {}
  std::string Mot();
  std::string Reste() const { return l_.substr(p_); }
  bool Fini() const { return p_ >= l_.size(); }
  // After the last word of `verbe`: nothing may be left.
  void Termine(const std::string& verbe) const;

 private:
  const std::string& l_;
  size_t p_ = 0;
};

double Secondes(const std::string& t);
// `console volume N`: 0 to 100.
int Volume(const std::string& t);
// A line number of a window's list: 0 or more.
int Numero(const std::string& t, const std::string& directive);
// `console ACTION on|off`.
bool SurOff(const std::string& action, const std::string& t);
inline int64_t Ms(double secondes) { return static_cast<int64_t>(secondes * 1000 + 0.5); }

// Texts are kept in UTF-8, as the script gives them.
struct Pseudo {  // nick NICK
  static constexpr const char* kVerbe = "nick";
  std::string nom;
  bool operator==(const Pseudo&) const = default;
};
struct Demarre {  // start
  static constexpr const char* kVerbe = "start";
  bool operator==(const Demarre&) const = default;
};
struct RateAttache {  // attach-miss
  static constexpr const char* kVerbe = "attach-miss";
  bool operator==(const RateAttache&) const = default;
};
struct Reponse {  // answer WORD
  static constexpr const char* kVerbe = "answer";
  std::string mot;  // yes, no, ok or cancel
  bool operator==(const Reponse&) const = default;
};
struct Choix {  // choose PATH / choose none
  static constexpr const char* kVerbe = "choose";
  std::optional<std::string> chemin;
  bool operator==(const Choix&) const = default;
};
struct Attente {  // wait SECONDS
  static constexpr const char* kVerbe = "wait";
  int64_t ms = 0;
  bool operator==(const Attente&) const = default;
};
struct LongueurTitre {  // title-length SECONDS
  static constexpr const char* kVerbe = "title-length";
  int64_t ms = 0;
  bool operator==(const LongueurTitre&) const = default;
};
struct FinTitre {  // end-title
  static constexpr const char* kVerbe = "end-title";
  bool operator==(const FinTitre&) const = default;
};
struct PanneLecteur {  // player fail / player stall
  static constexpr const char* kVerbe = "player";
  bool blocage = false;
  bool operator==(const PanneLecteur&) const = default;
};
struct Etat {  // state
  static constexpr const char* kVerbe = "state";
  bool operator==(const Etat&) const = default;
};
struct File {  // queue
  static constexpr const char* kVerbe = "queue";
  bool operator==(const File&) const = default;
};
struct MesureFenetres {  // measure-windows SECONDS
  static constexpr const char* kVerbe = "measure-windows";
  int64_t ms = 0;
  bool operator==(const MesureFenetres&) const = default;
};
struct Capture {  // capture NAME
  static constexpr const char* kVerbe = "capture";
  std::string nom;
  bool operator==(const Capture&) const = default;
};
struct CaptureFenetre {  // capture-window NAME
  static constexpr const char* kVerbe = "capture-window";
  std::string nom;
  bool operator==(const CaptureFenetre&) const = default;
};

// No argument, a text, a number, or on/yes (true) and off/no (false).
using Argument = std::variant<std::monostate, std::string, int, bool>;

struct Console {  // console ACTION [ARGUMENT]
  static constexpr const char* kVerbe = "console";
  enum class Action {
    Stop, Skip, Pause, Reprise, Auto, Parle, Publie, ChangeData, Quitte,  // buttons, talk label, menus
    Verifie, Navigateur, EditeurAnnonces, Droits, Preferences, Aide,     // the windows it opens
    ServeurListes,
    Entree,                                                              // entry TEXT
    Volume,                                                              // volume N
    Annonces, AntiSilence,                                               // on | off
    Periode, Silence,                                                    // TEXT
    Dessus,                                                              // ontop yes | no
  };
  Action action{};
  Argument argument;
  bool operator==(const Console&) const = default;
  const std::string& Texte() const { return std::get<std::string>(argument); }
  int Nombre() const { return std::get<int>(argument); }
  bool Oui() const { return std::get<bool>(argument); }
};

// A directive of a window the console opens.
struct DansFenetre {
  // verify browser editor rights preferences listserver
  enum class Quoi { Verification, Navigateur, Editeur, Droits, Preferences, ServeurListes };
  enum class Action {
    Ferme,                                                  // close (every window)
    Stop,                                                   // verify
    Lettre, Tuile, Recherche, Choisit,                      // browser letter|tile|search|pick
    Tape, Ajoute, Valide, Supprime, Modifie, Annule,        // editor type|add|validate|delete|edit|cancel
    AppuieAjouter, Retire, Aide,                            // rights press-add|remove|help (add: Ajoute)
    General, Perso, ParDefaut, Libre, Texte, Ok,            // preferences (cancel: Annule)
    Serveur, Utilisateur, MotDePasse, Adresse, Dossier,     // listserver server|user|password|address|folder
    Teste, Enregistre,                                      // listserver test|save (cancel: Annule)
  };
  Quoi fenetre{};
  Action action{};
  Argument argument;  // TEXT, the letter, or a tile or line number
  std::string directive;  // "browser pick", for messages
  bool operator==(const DansFenetre&) const = default;
  const std::string& Texte() const { return std::get<std::string>(argument); }
  int Nombre() const { return std::get<int>(argument); }
  // The window's name: TesteMP3, VisuTitres, Annonces, DroitsOp, pref, ServeurListes.
  const char* NomFenetre() const;
};

// Any control of an open window, by its name: a new control needs no word of
// its own in the language.
struct ParNom {  // click WINDOW CONTROL / tick WINDOW CONTROL on|off
  std::string fenetre, controle;
  std::optional<bool> coche;  // tick: the state wanted; a click: none
  std::string directive;      // "tick Controle Check1", for messages
  bool operator==(const ParNom&) const = default;
};

// What other users do in the room.
struct Salle {
  enum class Genre { Ligne, Efface, Parle, Partie };  // a chat line (LigneAction), clear, talk, gone
  Genre genre{};
  std::string verbe;   // say, pm, pmfr, join, joinfr, block, unblock, refuse-audio, line, clear, talk, gone
  std::string pseudo;  // NICK, or empty
  std::string texte;   // TEXT, or empty
  int64_t ms = 0;      // talk
  bool operator==(const Salle&) const = default;
};

using Directive = std::variant<Pseudo, Demarre, RateAttache, Reponse, Choix, Attente, LongueurTitre, FinTitre,
                               PanneLecteur, Etat, File, MesureFenetres, Capture, CaptureFenetre, Console,
                               DansFenetre, ParNom, Salle>;

// One directive line, neither blank nor a comment. Throws ErreurScript.
Directive Analyse(const std::string& ligne);

// What a runner can do beyond the language both programs play.
struct Moyens {
  // The desktop program: attach-miss, capture, capture-window,
  // measure-windows; console and window directives before start (they wait
  // for an attach made by hand).
  bool bureau = false;
  bool captures = false;      // a folder for capture and capture-window (--captures)
  bool lecteurSimule = true;  // title-length, end-title, player
};

// Reads a script line by line: the language, then what the runner can do and
// what the lines before allow (nick after start, start twice, ...).
class LecteurScript {
 public:
  explicit LecteurScript(Moyens moyens = {}) : moyens_(moyens) {}
  // Nothing for a blank line or a comment; a CR ending the line is dropped.
  // Throws ErreurScript, the reader's state left as it was.
  std::optional<Directive> Lit(std::string ligne);
  bool Demarre() const { return demarre_; }

 private:
  void Permet(const Directive& d) const;
  Moyens moyens_;
  bool demarre_ = false;
};

// Errors found while a directive is played.
ErreurScript FenetreFermee(const DansFenetre& d);     // the window is not open
ErreurScript PasDeTuile(const std::string& lettre);  // browser letter L: no tile shows L

}  // namespace melo::scenario
