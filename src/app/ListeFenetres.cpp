/*
 * Builds the table of every window and its controls once, on first use. Each window is written as
 * groups, one kind of control per group, with that kind's names in one space-separated string;
 * Fenetre splits the string into one DescriptionControle per name and keeps the written order.
 * ListeFenetres keeps the result in a function-local static, so the references and pointers
 * callers get from it stay valid for the rest of the run. Controle and DescriptionDe search it
 * linearly by exact, case-sensitive name and return the first match or null.
 */
#include "app/ListeFenetres.h"

#include <sstream>

namespace melo {
namespace {

using G = GenreControle;

// One kind of control and the names of every control of that kind in a window, so a window reads
// as a few groups instead of one entry per control.
struct Groupe {
  G genre;
  const char* noms;  // separated by spaces
};

DescriptionFenetre Fenetre(std::string nom, std::initializer_list<Groupe> groupes) {
  DescriptionFenetre f{std::move(nom), {}};
  for (const Groupe& g : groupes) {
    std::istringstream in(g.noms);
    // Reading with >> splits on any run of blanks, so doubled or trailing spaces add no empty
    // names. A name written twice gives two entries, and Controle then finds the first.
    for (std::string n; in >> n;) f.controles.push_back({n, g.genre});
  }
  return f;
}

// The browser's letter tiles Label1(0) to Label1(25).
std::string Tuiles() {
  std::string t;
  // Each tile ends with a space, the separator Fenetre splits on: i = 3 adds "Label1(3) ".
  for (int i = 0; i < 26; ++i) t += "Label1(" + std::to_string(i) + ") ";
  return t;
}

std::vector<DescriptionFenetre> Construit() {
  // The groups keep only a const char*, so the tiles' string must live while the windows are
  // built; being static, it is also built only once.
  static const std::string tuiles = Tuiles();
  return {
      Fenetre("Principale", {{G::Image, "Logo"}, {G::Etiquette, "Titre Version TexteStocke"}, {G::Bouton, "Connexionroom"}}),
      Fenetre("ConnexMan", {{G::Etiquette, "Label1"}}),
      Fenetre("Controle",
              {{G::Etiquette,
                "Label1 Label2 Label3 Label4 Label5 Label6 Label7 Label8 Label9 Label10 Label11 Label12 Label13 Label14 "
                "Label15 Label16 Label17 Label18 Label19 Label20 Label21 Label24 Label25 Label26 Label28 Label29 Label30 "
                "Label31 Label32 Label33 Titre interprete Album Duree ValeurVolume"},
               {G::Bouton, "Command1 Command2 Command3 Command4 Command5 Command7"},
               {G::Saisie, "Text1 Text2 Text3"},
               {G::Case, "Check1 Check2"},
               {G::Defilement, "ScrollVolume"},
               {G::Cadre, "Frame1"},
               {G::Menu, "mnuQuitter mnuCreationListe mnuVerifier mnuChangerRep mnuServeurListes mnuDroits "
                         "mnuPreferences mnuAide mnuOui mnuNon"}}),
      Fenetre("TesteMP3", {{G::Etiquette, "Label1 Label2 Label3 Label4 Label5 Label6 numero Fichier Chemin Titre interprete "
                                          "Album Duree"},
                           {G::Bouton, "Command1"}}),
      Fenetre("VisuTitres", {{G::Etiquette, "Label2 Label3 Label4 Label5 Label6 Label7 Label8 DebutRecherche Reper "
                                            "RepAAfficher NbTitres"},
                             {G::Etiquette, tuiles.c_str()},
                             {G::Saisie, "Recherche"},
                             {G::Bouton, "Command1"},
                             {G::Liste, "ListeFichiers"}}),
      Fenetre("Annonces", {{G::Etiquette, "Label1 Label2 Label3"},
                           {G::Liste, "Listedesannonces"},
                           {G::Saisie, "Nouvannonce"},
                           {G::Bouton, "Command1 Command2 ajout_annonce Annuler"}}),
      Fenetre("DroitsOp", {{G::Etiquette, "Label3 Label4"},
                           {G::Liste, "Listowners"},
                           {G::Saisie, "nom_owner_ajout"},
                           {G::Bouton, "ajouter_owner supprimer_owner Command3"}}),
      Fenetre("Aidedroits", {{G::Etiquette, "Label1"}}),
      Fenetre("pref", {{G::Cadre, "Frame1 Frame2"},
                       {G::Option, "Option1 Option2 Option3 Option4"},
                       {G::Saisie, "Text1"},
                       {G::Etiquette, "Label1"},
                       {G::Bouton, "Command1 Command2"}}),
      Fenetre("AideFr", {{G::Etiquette, "Label1"}}),
      Fenetre("ServeurListes", {{G::Etiquette, "Label1 Label2 Label3 Label4 Label5 lblResultat"},
                                {G::Saisie, "txtServeur txtUtilisateur txtMotDePasse txtAdresse txtRepertoire"},
                                {G::Bouton, "cmdTester cmdEnregistrer cmdAnnuler"}}),
      Fenetre("DirPathShell", {{G::Etiquette, "Label1 Label2"},
                               {G::Combo, "Drive1"},
                               {G::Dossiers, "Dir1"},
                               {G::Cadre, "Frame1"},
                               {G::Saisie, "Text1"},
                               {G::Bouton, "trouve"}}),
  };
}

}  // namespace

// Array elements are matched by their full name, such as "Label1(3)", and case matters.
const DescriptionControle* DescriptionFenetre::Controle(std::string_view n) const {
  for (const DescriptionControle& c : controles)
    if (c.nom == n) return &c;
  return nullptr;
}

const std::vector<DescriptionFenetre>& ListeFenetres() {
  // Built on the first call and kept; C++ initialises a function-local static once, even when
  // first calls happen at the same time.
  static const std::vector<DescriptionFenetre> liste = Construit();
  return liste;
}

const DescriptionFenetre* DescriptionDe(std::string_view fenetre) {
  // Linear search by exact name over the fixed list; the first window of that name wins.
  for (const DescriptionFenetre& f : ListeFenetres())
    if (f.nom == fenetre) return &f;
  return nullptr;
}

}  // namespace melo
