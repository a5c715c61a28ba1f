#include "scenario/JournalFenetres.h"

#include "library/Bibliotheque.h"
#include "scenario/Journal.h"
#include "support/Texte.h"

namespace melo::scenario {
namespace {

// What a control shows before anything is said about it.
std::string ValeurInitiale(Propriete p) {
  switch (p) {
    case Propriete::Visible:
    case Propriete::Actif: return "1";
    case Propriete::Entrees:
    case Propriete::Selection: return "0";
    default: return "";
  }
}

// A path as Linux shows it: on Windows, one on the program folder's drive
// loses the drive's name and takes "/" separators ("Z:\x\y" gives "/x/y").
std::string Portable(const std::string& valeur, const std::string& racine) {
  if (kSeparateur == '/' || !texte::CommencePar(valeur, racine)) return valeur;
  std::string r(1, '/');
  r += texte::Remplace(valeur.substr(racine.size()), std::string(1, kSeparateur), "/");
  return r;
}

}  // namespace

std::vector<std::string> JournalFenetres::Montre(const Fenetre& f) {
  auto [vue, nouvelle] = vues_.try_emplace(f.Nom());
  std::vector<std::string> lignes{"WINDOW " + std::string(f.Nom()) + (nouvelle ? " open" : " front")};
  Changements(f, vue->second, lignes);
  return lignes;
}

std::vector<std::string> JournalFenetres::Actualise(const Fenetre& f) {
  std::vector<std::string> lignes;
  auto vue = vues_.find(f.Nom());
  // Changes made before the window shows are given when it opens.
  if (vue != vues_.end()) Changements(f, vue->second, lignes);
  return lignes;
}

std::vector<std::string> JournalFenetres::Ferme(const Fenetre& f) {
  if (vues_.erase(f.Nom()) == 0) return {};
  return {"WINDOW " + std::string(f.Nom()) + " closed"};
}

void JournalFenetres::Changements(const Fenetre& f, std::map<std::string, std::string>& vue,
                                  std::vector<std::string>& lignes) const {
  const std::string racine = NomAffiche(TexteFs(dossier_.root_path()));
  const std::string dossier = Portable(NomAffiche(TexteFs(dossier_)), racine);
  // Controls no longer given (the rest of a shortened list) are forgotten.
  std::map<std::string, std::string> avant = std::move(vue);
  vue.clear();
  for (const ValeurControle& v : f.Controles()) {
    const std::string nom = NomComplet(v);
    auto a = avant.find(nom);
    vue[nom] = v.valeur;
    // A new line of a list box is given even when empty.
    const bool nouvelleLigne = a == avant.end() && v.propriete == Propriete::Entree;
    if (!nouvelleLigne && (a == avant.end() ? ValeurInitiale(v.propriete) : a->second) == v.valeur) continue;
    const std::string valeur = Portable(v.valeur, racine);
    const std::string affiche = valeur == dossier         ? "."
                                : valeur == dossier + "/" ? "./"
                                                          : texte::Remplace(valeur, dossier + "/", "");
    lignes.push_back("SHOW " + std::string(f.Nom()) + " " + nom + "=" + Echappe(affiche));
  }
}

}  // namespace melo::scenario
