#pragma once
// The title browser VisuTitres: the titles of one directory or of a search
// over the library, and a double-click that queues a title for the operator.
// Its pauses (one second after a search, the two-second notice) run from
// timers, so the chat and the player go on meanwhile.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/Fenetre.h"
#include "app/Saisie.h"

namespace melo {

class Melorama;
class Minuterie;

class VisuTitres : public Fenetre {
 public:
  static constexpr int kTuiles = 26;

  explicit VisuTitres(Melorama& m);
  const char* Nom() const override { return "VisuTitres"; }
  std::string Caption() const override { return "Visualisation des titres du Melorama"; }
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;
  bool Dessus() const override { return true; }

  TexteSaisi Recherche;
  std::array<std::string, kTuiles> Label1;  // the letter tiles; "" for none
  std::string RepAAfficher, NbTitres;
  bool Label2Visible = true;  // with RepAAfficher
  bool Command1Visible = true, DebutRechercheVisible = false;
  std::vector<std::string> ListeFichiers;
  int Selection = 0;  // from 1; 0 for none
  bool ListeFichiersVisible = true;  // hidden, it uncovers the notice
  std::string Label6;                // the line just queued

  // The console's labels "Liste des" / "fichiers": opens the browser, or
  // brings it to the front.
  void Ouverture();
  void Label1_Click(int tuile);  // 0 to 25
  void Recherche_Change(std::string_view utf8);
  void Command1_Click();  // "Lancer la recherche"
  void ListeFichiers_Click(int ligne);
  void ListeFichiers_DblClick();
  void Fermeture();  // the window's close button, or the console's "Quitter"

 private:
  void AjouteLigne(int repertoire, size_t numero, const std::string& nom);
  void Actualise();
  Melorama& m_;
  Minuterie* finRecherche_;
  Minuterie* finAvis_;
};

}  // namespace melo
