/*
 * Plays a script's gestures on named windows and reads back what their controls show. Actions find
 * the window through the fenetre_ lookup, throw ErreurScript when it is absent, and pass a Geste
 * to its Evenement; reads pick one property from what hote::Copie returns for the window. Each
 * control's kind comes from the window descriptions, so a click or a line choice is sent in the
 * form that kind expects. Folder lists are rebuilt from the filesystem by Dossiers: the parent
 * chain from the root down to the current folder, then its subfolders sorted by upper-cased name.
 */
#include "sim/OperateurSim.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/ListeFenetres.h"
#include "host/Affichage.h"
#include "library/Bibliotheque.h"
#include "scenario/Directives.h"
#include "support/Texte.h"

namespace melo::sim {
namespace {

GenreControle Genre(const std::string& f, const std::string& c) {
  const DescriptionFenetre* d = DescriptionDe(f);
  const DescriptionControle* k = d ? d->Controle(c) : nullptr;
  // An unknown window and an unknown control give the same message.
  if (!k) throw scenario::ErreurScript("no control " + c + " in " + f);
  return k->genre;
}

}  // namespace

Fenetre& OperateurSim::Ouverte(const std::string& f) {
  Fenetre* w = fenetre_(f);
  if (!w) throw scenario::ErreurScript("no window " + f);
  return *w;
}

std::string OperateurSim::Valeur(const std::string& f, const std::string& c, Propriete p, int index) {
  return ValeurDe(hote::Copie(Ouverte(f)).controles, c, p, index);
}

void OperateurSim::Envoie(const std::string& f, Geste g) { Ouverte(f).Evenement(g); }

bool OperateurSim::Visible(const std::string& f) {
  Fenetre* w = fenetre_(f);
  return w && w->Visible;
}

bool OperateurSim::ControleVisible(const std::string& f, const std::string& c) {
  // Any value other than "0", including an empty one, counts as visible.
  return Valeur(f, c, Propriete::Visible) != "0";
}

bool OperateurSim::ControleActif(const std::string& f, const std::string& c) {
  return Valeur(f, c, Propriete::Actif) != "0";
}

// As the mouse gives it: a box takes the press, a check box its new state.
void OperateurSim::Clique(const std::string& f, const std::string& c) {
  switch (Genre(f, c)) {
    case GenreControle::Saisie: return Envoie(f, {TypeGeste::Appui, c});
    // A check box is sent its new state: "1" sends 0, and any other value sends 1.
    case GenreControle::Case: return Envoie(f, {TypeGeste::Clic, c, {}, Valeur(f, c) == "1" ? 0 : 1});
    default: return Envoie(f, {TypeGeste::Clic, c});
  }
}

void OperateurSim::Menu(const std::string& f, const std::string& c) {
  if (Genre(f, c) != GenreControle::Menu) throw scenario::ErreurScript("no menu entry " + c + " in " + f);
  Envoie(f, {TypeGeste::Menu, c});
}

void OperateurSim::Tape(const std::string& f, const std::string& c, const std::string& texte) {
  Envoie(f, {TypeGeste::Saisie, c, texte});
}

// The gesture carries the box's current text, read back as UTF-8.
void OperateurSim::Entree(const std::string& f, const std::string& c) { Envoie(f, {TypeGeste::Entree, c, Lit(f, c)}); }

// Lines are numbered from 1, and a number out of range returns false with nothing sent. A folder
// list gets a double click carrying the path of line n; other lists get a click, plus a double
// click when `deux` is set.
bool OperateurSim::Ligne(const std::string& f, const std::string& c, int n, bool deux) {
  if (Genre(f, c) == GenreControle::Dossiers) {
    const std::vector<std::string> d = Dossiers(f, c, nullptr);
    if (n < 1 || n > static_cast<int>(d.size())) return false;
    Envoie(f, {TypeGeste::DoubleClic, c, d[n - 1], n});
    return true;
  }
  // atoi gives 0 for an empty count, so an unset list refuses every line.
  if (n < 1 || n > std::atoi(Valeur(f, c, Propriete::Entrees).c_str())) return false;
  Envoie(f, {TypeGeste::Clic, c, {}, n});
  if (deux) Envoie(f, {TypeGeste::DoubleClic, c, {}, n});
  return true;
}

void OperateurSim::Deplace(const std::string& f, const std::string& c, int valeur) {
  Envoie(f, {TypeGeste::Valeur, c, {}, valeur});
}

std::string OperateurSim::Lit(const std::string& f, const std::string& c) { return texte::VersUtf8(Valeur(f, c)); }

void OperateurSim::Ferme(const std::string& f) { Envoie(f, {TypeGeste::Fermeture, {}}); }

std::vector<std::string> OperateurSim::Entrees(const std::string& f, const std::string& c) {
  if (Genre(f, c) == GenreControle::Dossiers) return Dossiers(f, c, nullptr);
  std::vector<std::string> r;
  const int n = std::atoi(Valeur(f, c, Propriete::Entrees).c_str());
  for (int i = 1; i <= n; ++i) r.push_back(Valeur(f, c, Propriete::Entree, i));
  return r;
}

int OperateurSim::Courante(const std::string& f, const std::string& c) {
  int courante = 0;
  // For a folder list, the current line is the last line of the parent chain: /a/b gives "/",
  // "/a", "/a/b" and 3.
  if (Genre(f, c) == GenreControle::Dossiers) Dossiers(f, c, &courante);
  else courante = std::atoi(Valeur(f, c, Propriete::Selection).c_str());
  return courante;
}

void OperateurSim::ChoisitEntree(const std::string& f, const std::string& c, int n) {
  Envoie(f, {TypeGeste::Valeur, c, {}, n});
}

std::vector<std::string> OperateurSim::Dossiers(const std::string& f, const std::string& c, int* courante) {
  namespace fs = std::filesystem;
  std::error_code e;
  fs::path ici = fs::absolute(CheminFs(Valeur(f, c)), e).lexically_normal();
  // A trailing separator leaves an empty filename; removing it turns "/a/b/" into "/a/b", while a
  // bare root is kept.
  if (!ici.has_filename() && ici.has_relative_path()) ici = ici.parent_path();
  std::vector<std::string> r;
  // Each parent is inserted in front, so the root comes first. The walk stops at a path with no
  // relative part or one that is its own parent.
  for (fs::path p = ici;; p = p.parent_path()) {
    r.insert(r.begin(), TexteFs(p));
    if (!p.has_relative_path() || p.parent_path() == p) break;
  }
  if (courante) *courante = static_cast<int>(r.size());
  std::vector<fs::path> sous;
  // An error while listing ends the listing, and an entry whose type cannot be read is not taken
  // as a folder.
  for (fs::directory_iterator i(ici, e), fin; !e && i != fin; i.increment(e))
    if (i->is_directory(e)) sous.push_back(i->path());
  // Comparing upper-cased names makes the order ignore case.
  std::sort(sous.begin(), sous.end(), [](const fs::path& a, const fs::path& b) {
    return texte::Majuscules(TexteFs(a.filename())) < texte::Majuscules(TexteFs(b.filename()));
  });
  for (const fs::path& p : sous) r.push_back(TexteFs(p));
  return r;
}

}  // namespace melo::sim
