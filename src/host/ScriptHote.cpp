/*
 * Loads a scenario file into numbered directives, then plays them on its own thread, acting as the
 * operator through Interprete and Operateur, and as other users through SalleScript. It also
 * serves as the engine's CrochetsScript: the engine takes queued box answers and folder choices
 * from deques guarded by verrou_, counts the returns of the connection procedure, and starts a
 * second thread that works the chooser while the engine waits in its modal loop. Waits on the
 * engine go through Hote::Execute with promises: SurMoteur waits without limit, while Synchronise
 * also waits for the windows' thread and gives up after a capped time. A failing directive is
 * reported, logged and passed to Affichage::Termine with code 3.
 */
#include "host/ScriptHote.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <map>

#include "app/ListeFenetres.h"
#include "app/Melorama.h"
#include "host/Affichage.h"
#include "host/Hote.h"
#include "host/Operateur.h"
#include "playback/LecteurSimule.h"
#include "roomlink/LignesSalle.h"
#include "scenario/Journal.h"
#include "support/Texte.h"

namespace melo::hote {
namespace {

using namespace scenario;
using texte::VersAnsi;

// How long the runner waits for the program before it says where it waited.
constexpr int kAttenteFenetreMs = 20000;
constexpr int kAttenteConnexionMs = 120000;
constexpr int kAttenteMoteurMs = 60000;

struct PasDeReponse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// MELO_ATTENTE_MAX (seconds) shortens every wait, for tests of a program
// that stopped answering.
int Plafond(int ms) {
  const char* v = std::getenv("MELO_ATTENTE_MAX");
  const int max = v ? std::atoi(v) : 0;
  // With MELO_ATTENTE_MAX=5, a 20000 ms wait becomes 5000; an unset, zero or non-numeric value
  // leaves it unchanged.
  return max > 0 ? std::min(ms, max * 1000) : ms;
}

void Dors(int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// An overload set from lambdas, so that std::visit can take one handler per directive type.
template <class... F>
struct Selon : F... {
  using F::operator()...;
};
template <class... F>
Selon(F...) -> Selon<F...>;

}  // namespace

ScriptHote::~ScriptHote() {
  // The script's threads are detached, not joined, when the object goes.
  if (fil_.joinable()) fil_.detach();
  if (filChoix_.joinable()) filChoix_.detach();
}

bool ScriptHote::Charge(const std::filesystem::path& fichier, const std::filesystem::path& captures,
                        std::ostream& erreurs) {
  captures_ = captures;
  std::ifstream in(fichier, std::ios::binary);
  if (!in) {
    erreurs << "melorama: cannot read the script " << TexteFs(fichier) << "\n";
    return false;
  }
  LecteurScript lecteur(Moyens{true, !captures.empty(), true});
  std::string ligne;
  // Each directive keeps its line number from 1; lines giving none are skipped, and the first
  // error stops the load.
  for (int n = 1; std::getline(in, ligne); ++n) {
    try {
      if (auto d = lecteur.Lit(ligne)) lignes_.emplace_back(n, std::move(*d));
    } catch (const ErreurScript& e) {
      erreurs << "melorama: " << TexteFs(fichier) << ": line " << n << ": " << e.what() << "\n";
      return false;
    }
  }
  return true;
}

void ScriptHote::Lance(Hote& hote, Affichage& affichage, Operateur& operateur, SalleScript& salle) {
  hote_ = &hote;
  affichage_ = &affichage;
  op_ = &operateur;
  salle_ = &salle;
  interprete_ = std::make_unique<Interprete>(operateur, static_cast<Attentes&>(*this));
  hote.FixeScript(this);
  fil_ = std::thread([this] { Joue(); });
}

void ScriptHote::Joue() {
  for (const auto& [n, d] : lignes_) {
    try {
      // A failing line is printed, logged and passed to Termine(3).
      Execute(d);
    } catch (const std::exception& e) {
      std::cerr << "melorama: script line " << n << ": " << e.what() << "\n";
      Journalise("SCRIPT-ERROR line " + std::to_string(n) + ": " + e.what());
      affichage_->Termine(3);
    }
  }
}

void ScriptHote::Journalise(const std::string& l) { affichage_->Journalise(l); }

void ScriptHote::Execute(const Directive& directive) {
  Hote& h = *hote_;
  auto lecteur = [this, &h](std::function<void(LecteurSimule&)> f) {
    // The silent player is touched only inside an engine action, as the host requires.
    SurMoteur([&](Melorama&) { f(h.LecteurScripte()); });
  };
  std::visit(Selon{
                 [&](const Pseudo& p) { salle_->FixePseudoRobot(VersAnsi(p.nom)); },
                 [&](const scenario::Demarre&) { Demarre(true); },
                 [&](const RateAttache&) { Demarre(false); },
                 [&](const scenario::Reponse& r) { Ajoute(reponses_, r.mot); },
                 [&](const Choix& c) { Ajoute(choix_, c.chemin); },
                 [&](const Attente& a) { Dors(a.ms); },
                 [&](const LongueurTitre& l) { lecteur([ms = l.ms](LecteurSimule& s) { s.ImposeDuree(ms); }); },
                 [&](const FinTitre&) { lecteur([](LecteurSimule& s) { s.TermineTitre(); }); },
                 [&](const PanneLecteur& p) {
                   lecteur([b = p.blocage](LecteurSimule& s) { (b ? s.BlocageProchain : s.EchecProchain) = true; });
                 },
                 [&](const scenario::Etat&) { Etat(false); },
                 [&](const File&) { Etat(true); },
                 [&](const MesureFenetres& m) { Mesure(m.ms); },
                 [&](const Capture& c) {
                   const auto png = captures_ / (c.nom + ".png");
                   std::filesystem::create_directories(captures_);
                   if (!op_->Capture(png)) throw PasDeReponse("cannot write " + png.string());
                 },
                 [&](const CaptureFenetre& c) { Image(c.nom); },
                 [&](const Console& c) { interprete_->Joue(c); },
                 [&](const DansFenetre& d) { interprete_->Joue(d); },
                 [&](const ParNom& p) { interprete_->Joue(p); },
                 [&](const scenario::Salle& s) { Joue(s); },
             },
             directive);
}

// --- The room, as other users ---

void ScriptHote::Joue(const scenario::Salle& s) {
  switch (s.genre) {
    case scenario::Salle::Genre::Efface: return salle_->Efface();
    case scenario::Salle::Genre::Partie: return salle_->Ferme();
    case scenario::Salle::Genre::Parle: return salle_->Parle(VersAnsi(s.pseudo), s.ms);
    case scenario::Salle::Genre::Ligne:
      // When LigneAction gives no line, nothing is added to the chat or logged.
      if (auto ligne = LigneAction(s.verbe, VersAnsi(s.pseudo), VersAnsi(s.texte), salle_->PseudoRobot())) {
        salle_->AjouteLigne(*ligne);
        Journalise(LigneChat(*ligne));
      }
      return;
  }
}

// The operator's drag: press on the attach form, move onto the room's title
// strip (or its chat), release.
void ScriptHote::Demarre(bool surTitre) {
  AttendQue([this] { return op_->Visible("ConnexMan"); }, kAttenteFenetreMs, "the attach form to show");
  // The count is taken before the drag, so only a return caused by this drag ends the wait.
  const int avant = connexions_;
  op_->Glisse(surTitre);
  if (surTitre)
    AttendQue([this, avant] { return connexions_ > avant; }, kAttenteConnexionMs,
              "the connection procedure to return");
  else
    Synchronise("the release to be handled");
}

// --- What the program shows ---

void ScriptHote::Etat(bool seulementFile) {
  // Earlier gestures must be handled before the state is read.
  Synchronise("the engine's state");
  // Read on the engine's thread, when asked.
  std::vector<std::string> lignes;
  SurMoteur([&](Melorama& m) {
    const auto relatif = [this](const std::string& p) { return CheminRelatif(p, hote_->Dossier()); };
    lignes = seulementFile ? LignesFile(m.file) : LignesEtat(m, relatif);
  });
  if (seulementFile) {
    for (const std::string& l : lignes) Journalise(l);
    return;
  }
  // The console's values are read from its controls.
  const bool console = op_->Visible("Controle");
  for (std::string l : lignes) {
    const size_t egal = l.find('=');
    // The name runs from the seventh character up to '='.
    const std::string nom = l.substr(6, egal - 6);
    const DescriptionFenetre* d = DescriptionDe("Controle");
    // When the console shows and its description has that control, the value is replaced with the
    // control's own text; otherwise the engine's value stays.
    if (console && d->Controle(nom)) l = l.substr(0, egal + 1) + Echappe(VersAnsi(op_->Lit("Controle", nom)));
    Journalise(l);
  }
}

// How long the windows take to answer, asked every 20 ms for a while:
// "WINDOWS answers=N mean=X ms max=Y ms".
void ScriptHote::Mesure(int64_t ms) {
  using Horloge = std::chrono::steady_clock;
  const auto fin = Horloge::now() + std::chrono::milliseconds(ms);
  double somme = 0, max = 0;
  int n = 0;
  while (Horloge::now() < fin) {
    const auto t0 = Horloge::now();
    op_->Ping();
    const double d = std::chrono::duration<double, std::milli>(Horloge::now() - t0).count();
    somme += d;
    max = std::max(max, d);
    ++n;
    Dors(20);
  }
  char t[128];
  // The mean is 0 when no answer came in the time given.
  std::snprintf(t, sizeof t, "WINDOWS answers=%d mean=%.2f ms max=%.2f ms", n, n ? somme / n : 0.0, max);
  Journalise(t);
}

// One window as it draws itself, once it shows: NAME.png.
void ScriptHote::Image(const std::string& fenetre) {
  AttendFenetre(fenetre);
  Synchronise("the engine before the picture");
  std::filesystem::create_directories(captures_);
  const auto png = captures_ / (fenetre + ".png");
  if (!op_->CaptureFenetre(fenetre, png)) throw PasDeReponse("cannot write " + png.string());
}

// With a script, the chooser is worked as the operator would.
void ScriptHote::OperateurChoix() {
  const std::string f = "DirPathShell";
  try {
    // The script cannot picture a window that shows and goes within its
    // "start": the chooser is pictured here, as it opens.
    AttendFenetre(f);
    Synchronise("the chooser");
    // Captured only when a captures folder was given.
    if (!captures_.empty()) {
      std::filesystem::create_directories(captures_);
      op_->CaptureFenetre(f, captures_ / (f + ".png"));
    }
    // No queued choice gives no target, so Interprete closes the chooser.
    interprete_->Choisit(Premier(choix_).value_or(std::nullopt), hote_->Dossier());
  } catch (const std::exception& e) {
    // Errors are only printed here; the chooser's thread ends and the engine goes on waiting in
    // its modal loop.
    std::cerr << "melorama: the chooser: " << e.what() << "\n";
  }
}

// --- The engine's side ---

melo::Reponse ScriptHote::ReponseBoite(Boutons boutons) {
  // Ok boxes get an empty word; others take the next queued answer, or "" when none is left.
  return ReponseScript(boutons, boutons == Boutons::Ok ? "" : Premier(reponses_).value_or(""));
}

void ScriptHote::ChoixOuvert() {
  // A previous chooser thread is detached first, since assigning to a joinable std::thread
  // terminates the program.
  if (filChoix_.joinable()) filChoix_.detach();
  filChoix_ = std::thread([this] { OperateurChoix(); });
}

void ScriptHote::ConnexionTerminee() { ++connexions_; }

template <class T>
void ScriptHote::Ajoute(std::deque<T>& d, T t) {
  std::lock_guard<std::mutex> l(verrou_);
  d.push_back(std::move(t));
}

template <class T>
std::optional<T> ScriptHote::Premier(std::deque<T>& d) {
  std::lock_guard<std::mutex> l(verrou_);
  if (d.empty()) return std::nullopt;
  T t = std::move(d.front());
  d.pop_front();
  return t;
}

bool ScriptHote::FenetreOuverte(const std::string& fenetre) {
  AttendFenetre(fenetre);
  return true;
}

void ScriptHote::MoteurAJour(const std::string& pour) { Synchronise(pour); }

// 150 ms, longer than the chooser's 100 ms timer, so at least one tick falls in it.
void ScriptHote::Tic() { Dors(150); }

void ScriptHote::AttendFenetre(const std::string& fenetre) {
  AttendQue([this, fenetre] { return op_->Visible(fenetre); }, kAttenteFenetreMs, "the window " + fenetre + " to show");
}

void ScriptHote::SurMoteur(const std::function<void(Melorama&)>& action) {
  std::promise<void> fait;
  // Blocks until the engine has run the action and then `fait`, with no time limit.
  hote_->Execute(action, [&] { fait.set_value(); });
  fait.get_future().wait();
}

void ScriptHote::Synchronise(const std::string& pour) {
  // The promise is shared with the posted lambdas, since they may run after this returns on a
  // timeout.
  auto fait = std::make_shared<std::promise<void>>();
  std::future<void> f = fait->get_future();
  // The engine's copies reach the windows before the ping comes back.
  hote_->Execute({}, [this, fait] { affichage_->Poste([fait] { fait->set_value(); }); });
  const int ms = Plafond(kAttenteMoteurMs);
  if (f.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready)
    throw PasDeReponse("the engine did not answer in " + std::to_string(ms / 1000) + " s while waiting for " + pour);
}

template <class F>
void ScriptHote::AttendQue(F condition, int ms, const std::string& quoi) {
  ms = Plafond(ms);
  // Polls every 50 ms: a 20000 ms wait makes up to 400 checks before it throws.
  for (int t = 0; t < ms; t += 50) {
    if (condition()) return;
    Dors(50);
  }
  throw PasDeReponse("waited " + std::to_string(ms / 1000) + " s for " + quoi);
}

}  // namespace melo::hote
