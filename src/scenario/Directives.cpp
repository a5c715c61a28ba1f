#include "scenario/Directives.h"

#include <algorithm>
#include <array>
#include <map>
#include <type_traits>

#include "app/ListeFenetres.h"
#include "support/Texte.h"

namespace melo::scenario {

std::string Lecture::Mot() {
  const size_t fin = l_.find(' ', p_);
  std::string m = l_.substr(p_, fin == std::string::npos ? std::string::npos : fin - p_);
  p_ = fin == std::string::npos ? l_.size() : fin + 1;
  return m;
}

void Lecture::Termine(const std::string& verbe) const {
  if (!Fini()) throw ErreurScript("unexpected argument to " + verbe);
}

double Secondes(const std::string& t) {
  if (t.empty()) throw ErreurScript("missing number of seconds");
  size_t fin = 0;
  double v = 0;
  try {
    v = std::stod(t, &fin);
  } catch (...) {
    throw ErreurScript("bad number of seconds: " + t);
  }
  if (fin != t.size() || v < 0 || v > 1e7) throw ErreurScript("bad number of seconds: " + t);
  return v;
}

int Volume(const std::string& t) {
  size_t fin = 0;
  int v = -1;
  try {
    v = std::stoi(t, &fin);
  } catch (...) {
  }
  if (fin != t.size() || v < 0 || v > 100) throw ErreurScript("console volume takes 0 to 100");
  return v;
}

int Numero(const std::string& t, const std::string& directive) {
  size_t fin = 0;
  int n = 0;
  try {
    n = std::stoi(t, &fin);
  } catch (...) {
    fin = 0;
  }
  if (t.empty() || fin != t.size() || n < 0) throw ErreurScript(directive + " takes a line number");
  return n;
}

bool SurOff(const std::string& action, const std::string& t) {
  if (t != "on" && t != "off") throw ErreurScript("console " + action + " takes on or off");
  return t == "on";
}

namespace {

// What follows an action's word.
enum class Genre { Aucun, Texte, Volume, SurOff, OuiNon, Lettre, Tuile, Ligne };

template <class Action>
struct Forme {
  Action action;
  Genre genre;
};

Argument LitArgument(Genre g, const std::string& reste, const std::string& directive, const std::string& action) {
  switch (g) {
    case Genre::Aucun:
      if (!reste.empty()) throw ErreurScript("unexpected argument to " + directive);
      return {};
    case Genre::Texte:
      return reste;
    case Genre::Volume:
      return Volume(reste);
    case Genre::SurOff:
      return SurOff(action, reste);
    case Genre::OuiNon:
      if (reste != "yes" && reste != "no") throw ErreurScript(directive + " takes yes or no");
      return reste == "yes";
    case Genre::Lettre:
      if (texte::VersAnsi(reste).size() != 1) throw ErreurScript(directive + " takes one letter");
      return reste;
    case Genre::Tuile: {
      const int n = Numero(reste, directive);
      if (n > 25) throw ErreurScript(directive + " takes 0 to 25");
      return n;
    }
    case Genre::Ligne:
      return Numero(reste, directive);
  }
  return {};
}

Console LitConsole(Lecture& l) {
  using A = Console::Action;
  static const std::map<std::string, Forme<A>> formes = {
      {"stop", {A::Stop, Genre::Aucun}},
      {"skip", {A::Skip, Genre::Aucun}},
      {"pause", {A::Pause, Genre::Aucun}},
      {"resume", {A::Reprise, Genre::Aucun}},
      {"auto", {A::Auto, Genre::Aucun}},
      {"talk", {A::Parle, Genre::Aucun}},
      {"publish", {A::Publie, Genre::Aucun}},
      {"change-data", {A::ChangeData, Genre::Aucun}},
      {"quit", {A::Quitte, Genre::Aucun}},
      {"verify", {A::Verifie, Genre::Aucun}},
      {"browser", {A::Navigateur, Genre::Aucun}},
      {"announcements-editor", {A::EditeurAnnonces, Genre::Aucun}},
      {"rights", {A::Droits, Genre::Aucun}},
      {"preferences", {A::Preferences, Genre::Aucun}},
      {"help", {A::Aide, Genre::Aucun}},
      {"listserver", {A::ServeurListes, Genre::Aucun}},
      {"entry", {A::Entree, Genre::Texte}},
      {"volume", {A::Volume, Genre::Volume}},
      {"announcements", {A::Annonces, Genre::SurOff}},
      {"antisilence", {A::AntiSilence, Genre::SurOff}},
      {"period", {A::Periode, Genre::Texte}},
      {"silence", {A::Silence, Genre::Texte}},
      {"ontop", {A::Dessus, Genre::OuiNon}},
  };
  const std::string action = l.Mot();
  const auto f = formes.find(action);
  if (f == formes.end()) throw ErreurScript("unknown console action: " + action);
  return {f->second.action, LitArgument(f->second.genre, l.Reste(), "console " + action, action)};
}

DansFenetre LitFenetre(const std::string& verbe, Lecture& l) {
  using Q = DansFenetre::Quoi;
  using A = DansFenetre::Action;
  static const std::map<std::string, Q> fenetres = {{"verify", Q::Verification},
                                                    {"browser", Q::Navigateur},
                                                    {"editor", Q::Editeur},
                                                    {"rights", Q::Droits},
                                                    {"preferences", Q::Preferences},
                                                    {"listserver", Q::ServeurListes}};
  static const std::map<std::pair<Q, std::string>, Forme<A>> formes = {
      {{Q::Verification, "stop"}, {A::Stop, Genre::Aucun}},
      {{Q::Navigateur, "letter"}, {A::Lettre, Genre::Lettre}},
      {{Q::Navigateur, "tile"}, {A::Tuile, Genre::Tuile}},
      {{Q::Navigateur, "search"}, {A::Recherche, Genre::Texte}},
      {{Q::Navigateur, "pick"}, {A::Choisit, Genre::Ligne}},
      {{Q::Editeur, "type"}, {A::Tape, Genre::Texte}},
      {{Q::Editeur, "add"}, {A::Ajoute, Genre::Texte}},
      {{Q::Editeur, "validate"}, {A::Valide, Genre::Aucun}},
      {{Q::Editeur, "delete"}, {A::Supprime, Genre::Ligne}},
      {{Q::Editeur, "edit"}, {A::Modifie, Genre::Ligne}},
      {{Q::Editeur, "cancel"}, {A::Annule, Genre::Aucun}},
      {{Q::Droits, "add"}, {A::Ajoute, Genre::Texte}},
      {{Q::Droits, "press-add"}, {A::AppuieAjouter, Genre::Aucun}},
      {{Q::Droits, "remove"}, {A::Retire, Genre::Ligne}},
      {{Q::Droits, "help"}, {A::Aide, Genre::Aucun}},
      {{Q::Preferences, "general"}, {A::General, Genre::Aucun}},
      {{Q::Preferences, "perso"}, {A::Perso, Genre::Aucun}},
      {{Q::Preferences, "default"}, {A::ParDefaut, Genre::Aucun}},
      {{Q::Preferences, "free"}, {A::Libre, Genre::Aucun}},
      {{Q::Preferences, "text"}, {A::Texte, Genre::Texte}},
      {{Q::Preferences, "ok"}, {A::Ok, Genre::Aucun}},
      {{Q::Preferences, "cancel"}, {A::Annule, Genre::Aucun}},
      {{Q::ServeurListes, "server"}, {A::Serveur, Genre::Texte}},
      {{Q::ServeurListes, "user"}, {A::Utilisateur, Genre::Texte}},
      {{Q::ServeurListes, "password"}, {A::MotDePasse, Genre::Texte}},
      {{Q::ServeurListes, "address"}, {A::Adresse, Genre::Texte}},
      {{Q::ServeurListes, "folder"}, {A::Dossier, Genre::Texte}},
      {{Q::ServeurListes, "test"}, {A::Teste, Genre::Aucun}},
      {{Q::ServeurListes, "save"}, {A::Enregistre, Genre::Aucun}},
      {{Q::ServeurListes, "cancel"}, {A::Annule, Genre::Aucun}},
  };
  const Q quoi = fenetres.at(verbe);
  const std::string action = l.Mot();
  const std::string directive = action.empty() ? verbe : verbe + " " + action;
  const auto trouvee = formes.find({quoi, action});
  if (action != "close" && trouvee == formes.end()) throw ErreurScript("unknown directive: " + directive);
  const Forme<A> f = action == "close" ? Forme<A>{A::Ferme, Genre::Aucun} : trouvee->second;
  return {quoi, f.action, LitArgument(f.genre, l.Reste(), directive, action), directive};
}

Salle LitSalle(const std::string& verbe, Lecture& l) {
  using G = Salle::Genre;
  struct FormeSalle {
    G genre;
    bool pseudo, texte;
  };
  static const std::map<std::string, FormeSalle> formes = {
      {"say", {G::Ligne, true, true}},       {"pm", {G::Ligne, true, true}},
      {"pmfr", {G::Ligne, true, true}},      {"join", {G::Ligne, true, false}},
      {"joinfr", {G::Ligne, true, false}},   {"block", {G::Ligne, true, false}},
      {"unblock", {G::Ligne, true, false}},  {"refuse-audio", {G::Ligne, false, false}},
      {"line", {G::Ligne, false, true}},     {"clear", {G::Efface, false, false}},
      {"talk", {G::Parle, true, true}},      {"gone", {G::Partie, false, false}},
  };
  const auto f = formes.find(verbe);
  if (f == formes.end()) throw ErreurScript("unknown directive: " + verbe);
  Salle s{f->second.genre, verbe, f->second.pseudo ? l.Mot() : "", "", 0};
  if (f->second.pseudo && s.pseudo.empty()) throw ErreurScript(verbe + " needs a nickname");
  if (f->second.texte)
    s.texte = l.Reste();
  else
    l.Termine(verbe);
  if (s.genre == G::Parle) s.ms = Ms(Secondes(s.texte));
  return s;
}

// A plain file name: no folder, no way out of the captures' folder.
std::string NomDeFichier(const std::string& nom) {
  if (nom.empty() || nom.find('/') != std::string::npos || nom.find("..") != std::string::npos)
    throw ErreurScript("capture takes a plain name");
  return nom;
}

std::string NomDeFenetre(const std::string& nom) {
  static const std::array<const char*, 13> noms = {"Principale", "ConnexMan",  "Controle",     "SalleDemo",
                                                   "TesteMP3",   "Annonces",   "pref",         "DroitsOp",
                                                   "Aidedroits", "VisuTitres", "DirPathShell", "AideFr",
                                                   "ServeurListes"};
  if (std::find(noms.begin(), noms.end(), nom) == noms.end())
    throw ErreurScript("capture-window takes a window's name");
  return nom;
}

// The window and the control must be of the program; a box to tick must be
// a check box.
ParNom LitParNom(const std::string& verbe, Lecture& l) {
  ParNom p{l.Mot(), l.Mot(), std::nullopt, ""};
  p.directive = verbe + " " + p.fenetre + " " + p.controle;
  const DescriptionFenetre* f = DescriptionDe(p.fenetre);
  const DescriptionControle* c = f ? f->Controle(p.controle) : nullptr;
  if (!c) throw ErreurScript(verbe + " takes a window's name and one of its controls");
  if (verbe == "tick") {
    if (c->genre != GenreControle::Case) throw ErreurScript(p.directive + ": not a check box");
    const std::string etat = l.Mot();
    if (etat != "on" && etat != "off") throw ErreurScript("tick takes on or off");
    p.coche = etat == "on";
  }
  l.Termine(verbe);
  return p;
}

std::string LitReponse(Lecture& l) {
  const std::string m = l.Mot();
  if ((m != "yes" && m != "no" && m != "ok" && m != "cancel") || !l.Fini())
    throw ErreurScript("answer takes yes, no, ok or cancel");
  return m;
}

int64_t LitDuree(const std::string& verbe, Lecture& l) {
  const double s = Secondes(l.Mot());
  l.Termine(verbe);
  return Ms(s);
}

}  // namespace

Directive Analyse(const std::string& ligne) {
  Lecture l(ligne);
  const std::string verbe = l.Mot();
  auto seul = [&](auto directive) -> Directive {
    l.Termine(verbe);
    return directive;
  };
  if (verbe == "nick") {
    std::string nom = l.Mot();
    if (nom.empty() || !l.Fini()) throw ErreurScript("nick takes one word");
    return Pseudo{nom};
  }
  if (verbe == "start") return seul(Demarre{});
  if (verbe == "attach-miss") return seul(RateAttache{});
  if (verbe == "answer") return Reponse{LitReponse(l)};
  if (verbe == "choose") {
    const std::string c = l.Reste();
    if (c.empty()) throw ErreurScript("choose takes a path or none");
    return Choix{c == "none" ? std::nullopt : std::optional<std::string>(c)};
  }
  if (verbe == "wait") return Attente{LitDuree(verbe, l)};
  if (verbe == "title-length") return LongueurTitre{LitDuree(verbe, l)};
  if (verbe == "measure-windows") return MesureFenetres{LitDuree(verbe, l)};
  if (verbe == "end-title") return seul(FinTitre{});
  if (verbe == "player") {
    const std::string m = l.Mot();
    if (!l.Fini() || (m != "fail" && m != "stall")) throw ErreurScript("player takes fail or stall");
    return PanneLecteur{m == "stall"};
  }
  if (verbe == "state") return seul(Etat{});
  if (verbe == "queue") return seul(File{});
  if (verbe == "capture") return Capture{NomDeFichier(l.Reste())};
  if (verbe == "capture-window") {
    const std::string nom = l.Mot();
    l.Termine(verbe);
    return CaptureFenetre{NomDeFenetre(nom)};
  }
  if (verbe == "console") return LitConsole(l);
  if (verbe == "click" || verbe == "tick") return LitParNom(verbe, l);
  if (verbe == "verify" || verbe == "browser" || verbe == "editor" || verbe == "rights" || verbe == "preferences" ||
      verbe == "listserver")
    return LitFenetre(verbe, l);
  return LitSalle(verbe, l);
}

namespace {

// The word a directive starts with.
std::string Verbe(const Directive& d) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, DansFenetre> || std::is_same_v<T, ParNom>)
          return x.directive.substr(0, x.directive.find(' '));
        else if constexpr (std::is_same_v<T, Salle>)
          return x.verbe;
        else
          return T::kVerbe;
      },
      d);
}

template <class... T>
bool EstUn(const Directive& d) {
  return (std::holds_alternative<T>(d) || ...);
}

}  // namespace

void LecteurScript::Permet(const Directive& d) const {
  const std::string verbe = Verbe(d);
  if (!moyens_.bureau && EstUn<RateAttache, MesureFenetres, Capture, CaptureFenetre>(d))
    throw ErreurScript(verbe + " needs the desktop program");
  if (!moyens_.captures && EstUn<Capture, CaptureFenetre>(d)) throw ErreurScript(verbe + " needs --captures DIR");
  if (!moyens_.lecteurSimule && EstUn<LongueurTitre, FinTitre, PanneLecteur>(d))
    throw ErreurScript(verbe + " needs the simulated player");
  if (demarre_) {
    if (EstUn<scenario::Demarre>(d)) throw ErreurScript("start given twice");
    if (EstUn<Pseudo, RateAttache>(d)) throw ErreurScript(verbe + " after start");
    return;
  }
  // Lines other users type are held until start; a room with no bot cannot
  // be cleared or talked in, nor a console clicked that no attach brought.
  const Salle* s = std::get_if<Salle>(&d);
  const bool sansBot = s ? s->genre == Salle::Genre::Efface || s->genre == Salle::Genre::Parle
                         : !moyens_.bureau && EstUn<Console, DansFenetre, ParNom>(d);
  if (sansBot) throw ErreurScript(verbe + " before start");
}

std::optional<Directive> LecteurScript::Lit(std::string ligne) {
  if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
  if (ligne.empty() || ligne[0] == '#') return std::nullopt;
  Directive d = Analyse(ligne);
  Permet(d);
  if (std::holds_alternative<scenario::Demarre>(d)) demarre_ = true;
  return d;
}

const char* DansFenetre::NomFenetre() const {
  static const std::array<const char*, 6> noms = {"TesteMP3", "VisuTitres", "Annonces", "DroitsOp", "pref",
                                                  "ServeurListes"};
  return noms[static_cast<size_t>(fenetre)];
}

ErreurScript FenetreFermee(const DansFenetre& d) {
  return ErreurScript(d.directive + ": the window " + d.NomFenetre() + " is not open");
}

ErreurScript PasDeTuile(const std::string& lettre) { return ErreurScript("no tile shows " + lettre); }

}  // namespace melo::scenario
