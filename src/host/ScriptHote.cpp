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
  return max > 0 ? std::min(ms, max * 1000) : ms;
}

void Dors(int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

template <class... F>
struct Selon : F... {
  using F::operator()...;
};
template <class... F>
Selon(F...) -> Selon<F...>;

}  // namespace

ScriptHote::~ScriptHote() {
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
  hote.FixeScript(true);
  hote.SurChoix = [this] {
    if (filChoix_.joinable()) filChoix_.detach();
    filChoix_ = std::thread([this] { OperateurChoix(); });
  };
  fil_ = std::thread([this] { Joue(); });
}

void ScriptHote::Joue() {
  for (const auto& [n, d] : lignes_) {
    try {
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
  auto lecteur = [&h](std::function<void(LecteurSimule&)> f) {
    std::promise<void> fait;
    h.Execute([&](Melorama&) { f(h.LecteurScripte()); }, [&] { fait.set_value(); });
    fait.get_future().wait();
  };
  std::visit(Selon{
                 [&](const Pseudo& p) { salle_->FixePseudoRobot(VersAnsi(p.nom)); },
                 [&](const scenario::Demarre&) { Demarre(true); },
                 [&](const RateAttache&) { Demarre(false); },
                 [&](const scenario::Reponse& r) { h.RepondraBoite(r.mot); },
                 [&](const Choix& c) { h.ChoisiraRepertoire(c.chemin); },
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
                 [&](const Console& c) { Joue(c); },
                 [&](const DansFenetre& d) { Joue(d); },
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
  const int avant = hote_->DernierEtat().connexionsTerminees;
  op_->Glisse(surTitre);
  if (surTitre)
    AttendQue([this, avant] { return hote_->DernierEtat().connexionsTerminees > avant; }, kAttenteConnexionMs,
              "the connection procedure to return");
  else
    Synchronise("the release to be handled");
}

// --- The console's controls ---

void ScriptHote::Joue(const Console& c) {
  using A = Console::Action;
  static const std::map<A, const char*> boutons = {{A::Stop, "Command2"},    {A::Skip, "Command4"},
                                                   {A::Pause, "Command5"},   {A::Reprise, "Command1"},
                                                   {A::Auto, "Command7"},    {A::Parle, "Label15"},
                                                   {A::Navigateur, "Label29"}, {A::EditeurAnnonces, "Command3"}};
  static const std::map<A, const char*> menus = {{A::Publie, "mnuCreationListe"}, {A::ChangeData, "mnuChangerRep"},
                                                 {A::Quitte, "mnuQuitter"},       {A::Verifie, "mnuVerifier"},
                                                 {A::Droits, "mnuDroits"},        {A::Preferences, "mnuPreferences"},
                                                 {A::ServeurListes, "mnuServeurListes"},
                                                 {A::Aide, "mnuAide"}};
  const std::string f = "Controle";
  // The console may also come from an attach made by hand.
  AttendFenetre(f);
  Synchronise("the engine before the click");
  if (auto b = boutons.find(c.action); b != boutons.end()) return op_->Clique(f, b->second);
  if (auto m = menus.find(c.action); m != menus.end()) return op_->Menu(f, m->second);
  switch (c.action) {
    case A::Entree:
      op_->Tape(f, "Text1", c.Texte());
      return op_->Entree(f, "Text1");
    case A::Volume: return op_->Deplace(f, "ScrollVolume", c.Nombre());
    case A::Annonces:
    case A::AntiSilence: {
      const char* caseACocher = c.action == A::Annonces ? "Check1" : "Check2";
      if ((op_->Lit(f, caseACocher) == "1") != c.Oui()) op_->Clique(f, caseACocher);
      return;
    }
    case A::Periode:
    case A::Silence: {
      // A hidden box cannot be clicked nor typed in.
      const char* boite = c.action == A::Periode ? "Text2" : "Text3";
      if (!op_->ControleVisible(f, boite)) return;
      op_->Clique(f, boite);
      Synchronise("the engine after the click");
      op_->Tape(f, boite, c.Texte());
      return op_->Entree(f, boite);
    }
    case A::Dessus: return op_->Menu(f, c.Oui() ? "mnuOui" : "mnuNon");
    default: return;
  }
}

// --- The windows the console opens, through their controls ---

void ScriptHote::Joue(const DansFenetre& d) {
  using A = DansFenetre::Action;
  const std::string f = d.NomFenetre();
  using Geste = std::function<void()>;
  auto clic = [&](std::string c) -> Geste { return [this, f, c] { op_->Clique(f, c); }; };
  auto tape = [&](std::string c) -> Geste { return [this, f, c, t = d.Texte()] { op_->Tape(f, c, t); }; };
  auto ligne = [&](std::string c, bool deux) -> Geste {
    return [this, f, c, deux, n = d.Nombre(), directive = d.directive] {
      if (!op_->Ligne(f, c, n, deux)) throw PasDeReponse(directive + ": the list " + c + " has no line " + std::to_string(n));
    };
  };
  std::vector<Geste> gestes;  // each waits for the engine to handle the one before
  switch (d.action) {
    case A::Ferme: gestes = {[this, f] { op_->Ferme(f); }}; break;
    case A::Stop: gestes = {clic("Command1")}; break;
    case A::Lettre:
      gestes = {[this, f, l = d.Texte()] {
        for (int i = 0; i < 26; ++i)
          if (const std::string t = "Label1(" + std::to_string(i) + ")"; op_->Lit(f, t) == l) return op_->Clique(f, t);
        throw PasDeTuile(l);
      }};
      break;
    case A::Tuile: gestes = {clic("Label1(" + std::to_string(d.Nombre()) + ")")}; break;
    case A::Recherche: gestes = {tape("Recherche"), clic("Command1")}; break;
    case A::Choisit: gestes = {ligne("ListeFichiers", true)}; break;
    case A::Tape: gestes = {tape("Nouvannonce")}; break;
    case A::Ajoute:
      gestes = f == "Annonces" ? std::vector<Geste>{tape("Nouvannonce"), clic("ajout_annonce")}
                               : std::vector<Geste>{clic("nom_owner_ajout"), tape("nom_owner_ajout"), clic("ajouter_owner")};
      break;
    case A::Valide: gestes = {clic("ajout_annonce")}; break;
    case A::Supprime: gestes = {ligne("Listedesannonces", false), clic("Command1")}; break;
    case A::Modifie: gestes = {ligne("Listedesannonces", false), clic("Command2")}; break;
    case A::Annule: gestes = {clic(f == "Annonces" ? "Annuler" : f == "pref" ? "Command2" : "cmdAnnuler")}; break;
    case A::AppuieAjouter: gestes = {clic("ajouter_owner")}; break;
    case A::Retire: gestes = {ligne("Listowners", false), clic("supprimer_owner")}; break;
    case A::Aide: gestes = {clic("Command3")}; break;
    case A::General: gestes = {clic("Option1")}; break;
    case A::Perso: gestes = {clic("Option2")}; break;
    case A::Libre: gestes = {clic("Option3")}; break;
    case A::ParDefaut: gestes = {clic("Option4")}; break;
    case A::Texte: gestes = {tape("Text1")}; break;
    case A::Ok: gestes = {clic("Command1")}; break;
    case A::Serveur: gestes = {tape("txtServeur")}; break;
    case A::Utilisateur: gestes = {tape("txtUtilisateur")}; break;
    case A::MotDePasse: gestes = {tape("txtMotDePasse")}; break;
    case A::Adresse: gestes = {tape("txtAdresse")}; break;
    case A::Dossier: gestes = {tape("txtRepertoire")}; break;
    case A::Teste: gestes = {clic("cmdTester")}; break;
    case A::Enregistre: gestes = {clic("cmdEnregistrer")}; break;
  }
  AttendFenetre(f);
  for (const Geste& g : gestes) {
    Synchronise("the engine before " + d.directive);
    g();
  }
  Synchronise("the engine after " + d.directive);
}

// --- What the program shows ---

void ScriptHote::Etat(bool seulementFile) {
  Synchronise("the engine's state");
  const EtatMoteur e = hote_->DernierEtat();
  if (seulementFile) {
    for (const std::string& l : e.file) Journalise(l);
    return;
  }
  // The console's values are read from its controls.
  const bool console = op_->Visible("Controle");
  for (std::string l : e.etat) {
    const size_t egal = l.find('=');
    const std::string nom = l.substr(6, egal - 6);
    const DescriptionFenetre* d = DescriptionDe("Controle");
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

// With a script, the chooser is worked as the operator would: the drive
// holding the path, then the folder list one level at a time, then the
// button; "none", a path it cannot reach or a button left disabled closes
// the window.
void ScriptHote::OperateurChoix() {
  const std::string f = "DirPathShell";
  try {
    // The script cannot picture a window that shows and goes within its
    // "start": the chooser is pictured here, as it opens.
    AttendFenetre(f);
    Synchronise("the chooser");
    if (!captures_.empty()) {
      std::filesystem::create_directories(captures_);
      op_->CaptureFenetre(f, captures_ / (f + ".png"));
    }
    const auto choix = hote_->ProchainChoix();
    const std::string cible = choix && *choix ? CheminChoisi(**choix, hote_->Dossier()) : "";
    auto cibleFs = CheminFs(cible).lexically_normal();
    // "data/" is the folder "data": a line of the list never ends with a separator.
    if (!cibleFs.has_filename() && cibleFs.has_relative_path()) cibleFs = cibleFs.parent_path();
    auto sous = [&](const std::string& racine) {
      const auto r = CheminFs(racine).lexically_normal();
      auto rel = cibleFs.lexically_relative(r);
      return !rel.empty() && *rel.begin() != "..";
    };
    if (!cible.empty()) {
      const auto lecteurs = op_->Entrees(f, "Drive1");
      int lecteur = 0;
      for (size_t i = 0; i < lecteurs.size(); ++i)
        if (sous(lecteurs[i]) && (!lecteur || lecteurs[i].size() > lecteurs[lecteur - 1].size()))
          lecteur = static_cast<int>(i) + 1;
      if (lecteur && op_->Courante(f, "Drive1") != lecteur) {
        op_->ChoisitEntree(f, "Drive1", lecteur);
        Synchronise("the chooser's drive");
      }
      // One folder line at a time: the deepest one on the way to the target.
      for (int pas = 0; pas < 200 && op_->Visible(f); ++pas) {
        const auto dossiers = op_->Entrees(f, "Dir1");
        const int ici = op_->Courante(f, "Dir1");
        auto normal = [](const std::string& p) { return CheminFs(p).lexically_normal(); };
        if (ici && normal(dossiers[ici - 1]) == cibleFs) break;
        int prochain = 0;
        for (size_t i = 0; i < dossiers.size(); ++i)
          if (static_cast<int>(i) + 1 != ici && sous(dossiers[i]) &&
              (!prochain || dossiers[i].size() > dossiers[prochain - 1].size()))
            prochain = static_cast<int>(i) + 1;
        if (!prochain) return op_->Ferme(f);
        op_->Ligne(f, "Dir1", prochain, true);
        Synchronise("the chooser's folders");
      }
      // The button follows the path at the chooser's next tick.
      for (int i = 0; i < 5 && op_->Visible(f) && !op_->ControleActif(f, "trouve"); ++i) Dors(150);
      if (op_->Visible(f) && op_->ControleActif(f, "trouve")) return op_->Clique(f, "trouve");
    }
    if (op_->Visible(f)) op_->Ferme(f);
  } catch (const std::exception& e) {
    std::cerr << "melorama: the chooser: " << e.what() << "\n";
  }
}

void ScriptHote::AttendFenetre(const std::string& fenetre) {
  AttendQue([this, fenetre] { return op_->Visible(fenetre); }, kAttenteFenetreMs, "the window " + fenetre + " to show");
}

void ScriptHote::Synchronise(const std::string& pour) {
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
  for (int t = 0; t < ms; t += 50) {
    if (condition()) return;
    Dors(50);
  }
  throw PasDeReponse("waited " + std::to_string(ms / 1000) + " s for " + quoi);
}

}  // namespace melo::hote
