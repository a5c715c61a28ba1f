/*
 * Turns each scenario directive into gestures on named controls through Operateur, placing
 * Attentes calls between them: it waits for the window, then for the engine before each gesture
 * and after the last. Console actions map to the Controle window's buttons and menus through two
 * tables, with a switch for the actions that type, move or toggle. Window directives first build a
 * list of deferred gestures, then check that the window is open, then play them in order. Choisit
 * works the data folder chooser as the operator would: the drive, one folder line per step toward
 * the target, then its button, closing the window when it cannot get there.
 */
#include "host/Interprete.h"

#include <functional>
#include <map>
#include <vector>

#include "scenario/Journal.h"
#include "support/Texte.h"

namespace melo::hote {
namespace {

using namespace scenario;

// Paths are compared in normal form, so "a/./b" and "a/b" are equal.
std::filesystem::path Normal(const std::string& p) { return CheminFs(p).lexically_normal(); }

}  // namespace

// --- The console's controls ---

void Interprete::Joue(const Console& c) {
  using A = Console::Action;
  // The tables are looked up before the switch; an action found in either returns there.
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
  a_.FenetreOuverte(f);
  // The engine must have handled earlier gestures before this click.
  a_.MoteurAJour("the engine before the click");
  if (auto b = boutons.find(c.action); b != boutons.end()) return op_.Clique(f, b->second);
  if (auto m = menus.find(c.action); m != menus.end()) return op_.Menu(f, m->second);
  switch (c.action) {
    case A::Entree:
      op_.Tape(f, "Text1", c.Texte());
      return op_.Entree(f, "Text1");
    case A::Volume: return op_.Deplace(f, "ScrollVolume", c.Nombre());
    case A::Annonces:
    case A::AntiSilence: {
      const char* caseACocher = c.action == A::Annonces ? "Check1" : "Check2";
      // The box is clicked only when its state differs: Check1 reads "1" and c.Oui() is false, so
      // one click clears it; matching states send nothing.
      if ((op_.Lit(f, caseACocher) == "1") != c.Oui()) op_.Clique(f, caseACocher);
      return;
    }
    case A::Periode:
    case A::Silence: {
      // A hidden box cannot be clicked nor typed in.
      const char* boite = c.action == A::Periode ? "Text2" : "Text3";
      if (!op_.ControleVisible(f, boite)) return;
      // The box is clicked, and the engine catches up, before the text is typed and Enter pressed.
      op_.Clique(f, boite);
      a_.MoteurAJour("the engine after the click");
      op_.Tape(f, boite, c.Texte());
      return op_.Entree(f, boite);
    }
    case A::Dessus: return op_.Menu(f, c.Oui() ? "mnuOui" : "mnuNon");
    // Actions with no mapping here send nothing.
    default: return;
  }
}

// --- The windows the console opens, through their controls ---

void Interprete::Joue(const DansFenetre& d) {
  using A = DansFenetre::Action;
  const std::string f = d.NomFenetre();
  using Geste = std::function<void()>;
  // The helpers capture the window and control names, and the directive's text or number, by
  // value, so each gesture can run later.
  auto clic = [&](std::string c) -> Geste { return [this, f, c] { op_.Clique(f, c); }; };
  auto tape = [&](std::string c) -> Geste { return [this, f, c, t = d.Texte()] { op_.Tape(f, c, t); }; };
  // `deux` selects a double click; a list without line n makes the directive fail with its name.
  auto ligne = [&](std::string c, bool deux) -> Geste {
    return [this, f, c, deux, n = d.Nombre(), directive = d.directive] {
      if (!op_.Ligne(f, c, n, deux))
        throw ErreurScript(directive + ": the list " + c + " has no line " + std::to_string(n));
    };
  };
  std::vector<Geste> gestes;  // each waits for the engine to handle the one before
  switch (d.action) {
    case A::Ferme: gestes = {[this, f] { op_.Ferme(f); }}; break;
    case A::Stop: gestes = {clic("Command1")}; break;
    case A::Lettre:
      gestes = {[this, f, l = d.Texte()] {
        // The 26 tiles Label1(0) to Label1(25) are read in order, and the first whose text equals
        // the letter is clicked.
        for (int i = 0; i < 26; ++i)
          if (const std::string t = "Label1(" + std::to_string(i) + ")"; op_.Lit(f, t) == l) return op_.Clique(f, t);
        throw PasDeTuile(l);
      }};
      break;
    case A::Tuile: gestes = {clic("Label1(" + std::to_string(d.Nombre()) + ")")}; break;
    case A::Recherche: gestes = {tape("Recherche"), clic("Command1")}; break;
    case A::Choisit: gestes = {ligne("ListeFichiers", true)}; break;
    case A::Tape: gestes = {tape("Nouvannonce")}; break;
    case A::Ajoute:
      // In Annonces the text is typed and added; elsewhere the owner box is clicked, typed in, and
      // the add button pressed.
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
  // A window that does not show refuses the directive before any gesture is sent.
  if (!a_.FenetreOuverte(f)) throw FenetreFermee(d);
  for (const Geste& g : gestes) {
    a_.MoteurAJour("the engine before " + d.directive);
    g();
  }
  a_.MoteurAJour("the engine after " + d.directive);
}

// --- Any control by its name ---

void Interprete::Joue(const ParNom& p) {
  if (!a_.FenetreOuverte(p.fenetre)) throw ErreurScript(p.directive + ": the window is not open");
  a_.MoteurAJour("the engine before " + p.directive);
  // Without p.coche the control is always clicked; with it, only when the check box's state
  // differs.
  if (!p.coche || (op_.Lit(p.fenetre, p.controle) == "1") != *p.coche) op_.Clique(p.fenetre, p.controle);
  a_.MoteurAJour("the engine after " + p.directive);
}

// --- The data folder's chooser ---

void Interprete::Choisit(const std::optional<std::string>& choix, const std::filesystem::path& dossier) {
  const std::string f = "DirPathShell";
  // No answer gives an empty target, which skips straight to closing the chooser.
  const std::string cible = choix ? CheminChoisi(*choix, dossier) : "";
  auto cibleFs = Normal(cible);
  // "data/" is the folder "data": a line of the list never ends with a separator.
  if (!cibleFs.has_filename() && cibleFs.has_relative_path()) cibleFs = cibleFs.parent_path();
  // True when the target is racine or lies under it: target C:/m/data with racine C:/m gives
  // "data", so true; racine C:/x gives "../m/data", so false.
  auto sous = [&](const std::string& racine) {
    auto rel = cibleFs.lexically_relative(Normal(racine));
    return !rel.empty() && *rel.begin() != "..";
  };
  // The longest entry under the target, other than `sauf` (from 1; 0 for none).
  auto plusProche = [&](const std::vector<std::string>& entrees, int sauf) {
    int n = 0;
    for (size_t i = 0; i < entrees.size(); ++i)
      if (static_cast<int>(i) + 1 != sauf && sous(entrees[i]) && (!n || entrees[i].size() > entrees[n - 1].size()))
        n = static_cast<int>(i) + 1;
    return n;
  };
  if (!cible.empty()) {
    // The drive is changed only when another one holds the target.
    const int lecteur = plusProche(op_.Entrees(f, "Drive1"), 0);
    if (lecteur && op_.Courante(f, "Drive1") != lecteur) {
      op_.ChoisitEntree(f, "Drive1", lecteur);
      a_.MoteurAJour("the chooser's drive");
    }
    // One folder line at a time: the deepest one on the way to the target.
    for (int pas = 0; pas < 200 && op_.Visible(f); ++pas) {
      const auto dossiers = op_.Entrees(f, "Dir1");
      const int ici = op_.Courante(f, "Dir1");
      if (ici && Normal(dossiers[ici - 1]) == cibleFs) break;
      // Excluding the current line picks a deeper one; none left means the target is unreachable,
      // so the chooser is closed.
      const int prochain = plusProche(dossiers, ici);
      if (!prochain) return op_.Ferme(f);
      op_.Ligne(f, "Dir1", prochain, true);
      a_.MoteurAJour("the chooser's folders");
    }
    // The button follows the path at the chooser's next tick.
    for (int i = 0; i < 5 && op_.Visible(f) && !op_.ControleActif(f, "trouve"); ++i) a_.Tic();
    if (op_.Visible(f) && op_.ControleActif(f, "trouve")) return op_.Clique(f, "trouve");
  }
  // Reached with no target, with the steps used up or with the button still disabled.
  if (op_.Visible(f)) op_.Ferme(f);
}

}  // namespace melo::hote
