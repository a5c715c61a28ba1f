/*
 * Holds the title browser. The constructor makes two timers: FinRecherche brings the search button
 * back one second after a search, and FinAvis shows the list again two seconds after a title is
 * queued. Each timer stops itself on its first tick, so it fires once. Letter tiles map to the
 * library's 1-based directories, clicking a tile lists that directory, and a search scans every
 * directory. Every line is built by AjouteLigne, and a double-click sends its leading code to
 * m_.file.DemandeTitre, which queues the title for the console. Fermeture stops both timers.
 */
#include "console/VisuTitres.h"

#include <algorithm>

#include "app/Melorama.h"
#include "support/Texte.h"

namespace melo {

VisuTitres::VisuTitres(Melorama& m) : m_(m) {
  BoucleEvenements& b = m_.pf.boucle;
  finRecherche_ = b.CreeMinuterie("FinRecherche", 1000, [this] {
    // Stopping first turns this repeating timer into a one-shot.
    finRecherche_->Arrete();
    DebutRechercheVisible = false;
    Command1Visible = true;
    Actualise();
  });
  finAvis_ = b.CreeMinuterie("FinAvis", 2000, [this] {
    finAvis_->Arrete();
    ListeFichiersVisible = true;
    Actualise();
  });
}

ValeursControles VisuTitres::Controles() const {
  ValeursControles v;
  for (int i = 0; i < kTuiles; ++i) v.push_back({"Label1(" + texte::Dec(i) + ")", Label1[i]});
  v.push_back({"Recherche", Recherche.ansi});
  v.push_back(VisibleSi("Command1", Command1Visible));
  v.push_back(VisibleSi("DebutRecherche", DebutRechercheVisible));
  v.push_back(VisibleSi("Label2", Label2Visible));
  v.push_back({"RepAAfficher", RepAAfficher});
  v.push_back({"NbTitres", NbTitres});
  AjouteListe(v, "ListeFichiers", ListeFichiers, Selection);
  v.push_back(VisibleSi("ListeFichiers", ListeFichiersVisible));
  v.push_back({"Label6", Label6});
  return v;
}

void VisuTitres::Actualise() { m_.pf.dialogues.ActualiseFenetre(*this); }

void VisuTitres::Ouverture() {
  if (Visible) {
    m_.pf.dialogues.MontreFenetre(*this);
    return;
  }
  const Bibliotheque& b = m_.biblio;
  // Past 26 directories there is no tile; the search still covers them.
  for (int i = 0; i < kTuiles; ++i) Label1[i] = i < b.NbRepertoires ? std::string(1, Lettre(b.Repertoires[i + 1])) : "";
  Recherche.Vide();
  RepAAfficher.clear();
  NbTitres.clear();
  Label2Visible = Command1Visible = ListeFichiersVisible = true;
  DebutRechercheVisible = false;
  ListeFichiers.clear();
  Selection = 0;
  Label6.clear();
  Visible = true;
  m_.pf.dialogues.MontreFenetre(*this);
}

// "D01    a": letter, number on two digits at least, four spaces, the name
// without its extension. The part before the first space is the selection.
void VisuTitres::AjouteLigne(int repertoire, size_t numero, const std::string& nom) {
  const std::string n = texte::Dec(static_cast<long long>(numero));
  const std::string affiche = NomAffiche(nom);
  // The last four characters are always cut, whatever the real extension: directory letter D,
  // number 7 and "song.mp3" give "D07    song", number 123 gives "D123", and a name of four
  // characters or fewer leaves an empty title.
  ListeFichiers.push_back(std::string(1, Lettre(m_.biblio.Repertoires[repertoire])) + (n.size() < 2 ? "0" : "") + n +
                          "    " + affiche.substr(0, affiche.size() - std::min<size_t>(4, affiche.size())));
}

void VisuTitres::Label1_Click(int tuile) {
  // An empty tile has no directory behind it.
  if (tuile < 0 || tuile >= kTuiles || Label1[tuile].empty()) return;
  const Bibliotheque& b = m_.biblio;
  const int i = tuile + 1;
  RepAAfficher = NomAffiche(b.Repertoires[i]);
  // A directory removed since start-up lists nothing.
  const std::vector<std::string> titres = ListeTitres(b.CheminRepertoire(i));
  NbTitres = texte::Dec(static_cast<long long>(titres.size()));
  ListeFichiers.clear();
  Selection = 0;
  // Numbers start at 1 and follow ListeTitres order.
  for (size_t f = 0; f < titres.size(); ++f) AjouteLigne(i, f + 1, titres[f]);
  Label2Visible = true;
  Actualise();
}

void VisuTitres::Recherche_Change(std::string_view utf8) { Recherche.Fixe(utf8); }

void VisuTitres::Command1_Click() {
  // While Command1 is hidden during the one-second pause, a new search cannot start.
  if (Recherche.ansi.empty() || !Command1Visible) return;
  Label2Visible = false;
  RepAAfficher.clear();
  // The pattern and each name are upper-cased, so matching ignores case.
  const std::string motif = texte::Majuscules(Recherche.ansi);
  ListeFichiers.clear();
  Selection = 0;
  Command1Visible = false;
  DebutRechercheVisible = true;
  // This first redraw shows the "DebutRecherche" state before the scan, which may be long.
  Actualise();
  const Bibliotheque& b = m_.biblio;
  for (int i = 1; i <= b.NbRepertoires; ++i) {
    const std::vector<std::string> titres = ListeTitres(b.CheminRepertoire(i));
    for (size_t l = 0; l < titres.size(); ++l)
      if (texte::Contient(texte::Majuscules(NomAffiche(titres[l])), motif)) AjouteLigne(i, l + 1, titres[l]);
  }
  Actualise();
  // The timer is stopped first so that the one-second count starts from now.
  finRecherche_->Arrete();
  finRecherche_->Demarre();
}

void VisuTitres::ListeFichiers_Click(int ligne) {
  // While the notice covers the list, clicks on it are ignored.
  if (!ListeFichiersVisible) return;
  Selection = ligne >= 1 && ligne <= static_cast<int>(ListeFichiers.size()) ? ligne : 0;
  Actualise();
}

void VisuTitres::ListeFichiers_DblClick() {
  if (Selection == 0 || !ListeFichiersVisible) return;
  const std::string ligne = ListeFichiers[Selection - 1];
  // Whether the queue takes it is told in the room.
  m_.file.DemandeTitre(ligne.substr(0, ligne.find(' ')), kDemandeurConsole);
  Label6 = ligne;
  // Hiding the list uncovers the notice in Label6; FinAvis shows the list again two seconds later.
  ListeFichiersVisible = false;
  Actualise();
  finAvis_->Arrete();
  finAvis_->Demarre();
}

void VisuTitres::Fermeture() {
  if (!Visible) return;
  // Both timers are stopped so that no tick redraws a closed window.
  finRecherche_->Arrete();
  finAvis_->Arrete();
  Visible = false;
  m_.pf.dialogues.FermeFenetre(*this);
  if (m_.reglages.ConsoleDessus) m_.salle.MetDessus(m_.console.Hwnd_);
}

void VisuTitres::Evenement(const Geste& g) {
  const std::string& c = g.controle;
  if (g.type == TypeGeste::Fermeture) return Fermeture();
  if (g.type == TypeGeste::Saisie && c == "Recherche") return Recherche_Change(g.texte);
  if (g.type == TypeGeste::DoubleClic && c == "ListeFichiers") return ListeFichiers_DblClick();
  if (g.type != TypeGeste::Clic) return;
  if (c == "Command1") return Command1_Click();
  if (c == "ListeFichiers") return ListeFichiers_Click(g.valeur);
  // The letter tiles are the control array Label1(0) to Label1(25).
  for (int i = 0; i < kTuiles; ++i)
    if (c == "Label1(" + std::to_string(i) + ")") return Label1_Click(i);
}

}  // namespace melo
