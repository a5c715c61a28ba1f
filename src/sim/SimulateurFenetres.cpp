// The scenario runner's side of the windows the console opens: their
// directives, and what they show printed as WINDOW and SHOW lines.
#include <filesystem>

#include "console/DirPathShell.h"
#include "sim/Etat.h"
#include "sim/Simulateur.h"
#include "support/Texte.h"

#ifdef _WIN32
#include "console/win32/DisquesWin32.h"
using DisquesSysteme = melo::DisquesWin32;
#else
#include "console/posix/DisquesPosix.h"
using DisquesSysteme = melo::DisquesPosix;
#endif

namespace melo::sim {
namespace {

// The chooser's only drive is the one holding the program's folder ("/" on
// Linux), so that transcripts do not depend on the machine; folders are read
// for real.
class DisquesSimules : public DisquesSysteme {
 public:
  explicit DisquesSimules(std::string racine) : racine_(std::move(racine)) {}
  std::vector<std::string> Lecteurs() override { return {racine_}; }

 private:
  std::string racine_;
};

}  // namespace

// Lists the verbs DirectiveFenetre handles; any other verb is not a window directive.
bool Simulateur::EstDirectiveFenetre(const std::string& verbe) {
  return verbe == "verify" || verbe == "browser" || verbe == "editor" || verbe == "rights" ||
         verbe == "preferences";
}

void Simulateur::ImprimeFenetre(Fenetre& f, const char* quoi) {
  const std::vector<std::string> lignes = quoi == nullptr                    ? journal_->Actualise(f)
                                          : std::string(quoi) == "closed" ? journal_->Ferme(f)
                                                                          : journal_->Montre(f);
  for (const std::string& l : lignes) Imprime(l);
}

// The operator picks the drive holding the path, moves the folder list to it,
// and confirms when the button allows it; otherwise closes the window.
std::string Simulateur::ChoixRepertoire() {
  // The chooser's message boxes go through the dialogs in the bot's platform, so the script's
  // queued answers reply to them.
  DisquesSimules disques(dossier_.root_path().string());
  DirPathShell d(bot_->pf.dialogues, disques);
  d.Chargement(dossier_.string());
  std::optional<std::string> c;
  if (!choix_.empty()) {
    c = choix_.front();
    choix_.pop_front();
  }
  // With no queued path, or a queued none, nothing is worked and the window is just closed;
  // CheminData is whatever loading left.
  if (c) {
    // CheminChoisi places the script's path against the program's folder. The drive changes only
    // when it differs, then the folder list moves. One tick of Timer1 runs, as it would between
    // two gestures, before trouve is clicked.
    const std::string chemin = CheminChoisi(*c, dossier_);
    const std::string lecteur = d.LecteurDe(chemin);
    if (lecteur != d.Drive1) d.Drive1_Change(lecteur);
    d.Dir1_Change(chemin);
    d.Timer1_Timer();
    d.trouve_Click();
  }
  // Closes the window when the confirm click did not close it or nothing was chosen.
  if (d.Visible) d.Fermeture();
  return d.CheminData;
}

// Checks come first and the action runs last. The window must be open and the argument well formed
// before anything is built, so a bad line throws ErreurScript without touching the program. The
// built action then runs under Protege.
void Simulateur::DirectiveFenetre(const std::string& verbe, const std::string& action, const std::string& reste) {
  Melorama& m = *bot_;
  const std::string directive = verbe + " " + action;
  auto ouverte = [&](const Fenetre& f) {
    if (!f.Visible) throw ErreurScript(directive + ": the window " + f.Nom() + " is not open");
  };
  auto sansTexte = [&] {
    if (!reste.empty()) throw ErreurScript("unexpected argument to " + directive);
  };
  std::function<void()> faire;
  if (verbe == "verify") {
    TesteMP3& t = m.testeMP3;
    ouverte(t);
    sansTexte();
    if (action == "stop") faire = [&t] { t.Command1_Click(); };
    else if (action == "close") faire = [&t] { t.Fermeture(); };
  } else if (verbe == "browser") {
    VisuTitres& v = m.visuTitres;
    ouverte(v);
    if (action == "letter") {
      // The letter is compared in ANSI. "é" is two bytes in UTF-8 but one after conversion, so it
      // counts as a single letter.
      if (texte::VersAnsi(reste).size() != 1) throw ErreurScript("browser letter takes one letter");
      int tuile = 0;
      while (tuile < VisuTitres::kTuiles && v.Label1[tuile] != texte::VersAnsi(reste)) ++tuile;
      if (tuile == VisuTitres::kTuiles) throw ErreurScript("no tile shows " + reste);
      faire = [&v, tuile] { v.Label1_Click(tuile); };
    } else if (action == "tile") {
      const int tuile = Numero(reste, directive);
      faire = [&v, tuile] { v.Label1_Click(tuile); };
    } else if (action == "search") {
      // Sets the search text, then presses Command1, as typing and clicking would.
      faire = [&v, reste] {
        v.Recherche_Change(reste);
        v.Command1_Click();
      };
    } else if (action == "pick") {
      const int n = Numero(reste, directive);
      // Selects line n, then double-clicks it.
      faire = [&v, n] {
        v.ListeFichiers_Click(n);
        v.ListeFichiers_DblClick();
      };
    } else if (action == "close") {
      sansTexte();
      faire = [&v] { v.Fermeture(); };
    }
  } else if (verbe == "editor") {
    EditeurAnnonces& e = m.editeurAnnonces;
    ouverte(e);
    if (action == "type" || action == "add") {
      // type only sets the new text; add also presses ajout_annonce.
      faire = [&e, reste, ajoute = action == "add"] {
        e.Nouvannonce_Change(reste);
        if (ajoute) e.ajout_annonce_Click();
      };
    } else if (action == "validate") {
      sansTexte();
      faire = [&e] { e.ajout_annonce_Click(); };
    } else if (action == "delete" || action == "edit") {
      const int n = Numero(reste, directive);
      // Selects line n, then presses Command1 for delete or Command2 for edit.
      faire = [&e, n, efface = action == "delete"] {
        e.Listedesannonces_Click(n);
        efface ? e.Command1_Click() : e.Command2_Click();
      };
    } else if (action == "cancel") {
      sansTexte();
      faire = [&e] { e.Annuler_Click(); };
    } else if (action == "close") {
      sansTexte();
      faire = [&e] { e.Fermeture(); };
    }
  } else if (verbe == "rights") {
    DroitsOp& d = m.droitsOp;
    ouverte(d);
    if (action == "add") {
      // Clicks the name field, types the name, then presses ajouter_owner; press-add presses the
      // button alone.
      faire = [&d, reste] {
        d.nom_owner_ajout_Click();
        d.nom_owner_ajout_Change(reste);
        d.ajouter_owner_Click();
      };
    } else if (action == "press-add") {
      sansTexte();
      faire = [&d] { d.ajouter_owner_Click(); };
    } else if (action == "remove") {
      const int n = Numero(reste, directive);
      faire = [&d, n] {
        d.Listowners_Click(n);
        d.supprimer_owner_Click();
      };
    } else if (action == "help") {
      sansTexte();
      faire = [&d] { d.Command3_Click(); };
    } else if (action == "close") {
      sansTexte();
      faire = [&d] { d.Fermeture(); };
    }
  } else if (verbe == "preferences") {
    Preferences& p = m.preferences;
    ouverte(p);
    // text takes the rest of the line as the field's content; every other preferences action takes
    // no argument.
    if (action == "text") {
      faire = [&p, reste] { p.Text1_Change(reste); };
    } else {
      sansTexte();
      if (action == "general") faire = [&p] { p.Option1_Click(); };
      else if (action == "perso") faire = [&p] { p.Option2_Click(); };
      else if (action == "free") faire = [&p] { p.Option3_Click(); };
      else if (action == "default") faire = [&p] { p.Option4_Click(); };
      else if (action == "ok") faire = [&p] { p.Command1_Click(); };
      else if (action == "cancel") faire = [&p] { p.Command2_Click(); };
      else if (action == "close") faire = [&p] { p.Fermeture(); };
    }
  }
  // An action that matches nothing leaves faire empty. Because the earlier checks ran first,
  // "browser zoom" with the browser closed reports that the window is not open rather than an
  // unknown directive.
  if (!faire) throw ErreurScript("unknown directive: " + directive);
  Protege(faire);
}

}  // namespace melo::sim
