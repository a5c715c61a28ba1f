#include "library/Bibliotheque.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/Melorama.h"
#include "app/Profil.h"
#include "library/FormatsAudio.h"
#include "support/Texte.h"

namespace melo {
namespace {

namespace fs = std::filesystem;
using texte::A;

constexpr int16_t kTitresMax = 999;
constexpr size_t kMax16 = INT16_MAX;
const char kSection[] = "Parametres";
const char kCle[] = "Chemin_Data";
const char kPasDeRep[] = "pas de rep";

bool EstSeparateur(char c) { return c == '/' || c == kSeparateur; }

bool EstRepertoire(const std::string& chemin) {
  std::error_code ec;
  return !chemin.empty() && fs::is_directory(CheminFs(chemin), ec);
}

// The chooser's trailing separator goes (doubled ones too); a root keeps its own.
std::string SansSeparateurFinal(std::string p) {
  auto racine = [&] { return p.size() == 1 || (p.size() == 3 && p[1] == ':'); };
  while (!p.empty() && !racine() && EstSeparateur(p.back())) p.pop_back();
  return p;
}

bool Retenu(const fs::directory_entry& e, const std::string& nom, Genre genre) {
  if (nom.empty() || nom[0] == '.') return false;
  std::error_code ec;
  if (genre == Genre::Repertoires) return e.is_directory(ec);
  return EstNomDeTitre(nom) && e.is_regular_file(ec);
}

// Calls `f(nom)` for each listed entry of `dossier`, in directory order, until it returns false.
template <class F>
void Parcourt(const std::string& dossier, Genre genre, F f) {
  std::error_code ec;
  for (fs::directory_iterator it(CheminFs(dossier), ec), fin; !ec && it != fin; it.increment(ec)) {
    std::string nom = it->path().filename().string();
    if (Retenu(*it, nom, genre) && !f(std::move(nom))) return;
  }
}

// Errors of one step of Init skip that step only.
template <class F>
void Etape(F f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

// By the name only: listing a folder opens none of its files.
bool EstNomDeTitre(const std::string& nom) { return GenreDe("", nom) != GenreAudio::Inconnu; }

std::string CleDeTri(const std::string& natif) { return texte::Majuscules(NomAffiche(natif)); }

std::vector<std::string> ListeTriee(const std::string& dossier, Genre genre) {
  std::vector<std::pair<std::string, std::string>> e;  // key, native name
  Parcourt(dossier, genre, [&](std::string nom) {
    std::string cle = CleDeTri(nom);
    e.emplace_back(std::move(cle), std::move(nom));
    return true;
  });
  std::sort(e.begin(), e.end());
  std::vector<std::string> noms;
  noms.reserve(e.size());
  for (auto& p : e) noms.push_back(std::move(p.second));
  return noms;
}

void Bibliotheque::Init() {
  m_.lecteur.Reinitialise();
  CheminData.clear();
  NbRepertoires = 0;
  ResoutCheminData();
  Etape([this] {
    std::vector<std::string> noms = ListeTriee(CheminData, Genre::Repertoires);
    if (noms.size() > kMax16) noms.resize(kMax16);
    Repertoires.assign(1, "");
    Repertoires.insert(Repertoires.end(), noms.begin(), noms.end());
    NbRepertoires = static_cast<int16_t>(noms.size());
  });
  Etape([this] { EnleveRepNonMp3(); });
  Etape([this] { ConstruitIndex(); });
  Etape([this] { m_.annonces.litannonces(); });
}

// Stored path, else the "data" folder beside the program, else the
// demonstration's library (--demo), else the operator's choice; ends the
// program when none of them is a directory. "pas de rep" (the operator asked
// to choose again) goes straight to the chooser.
void Bibliotheque::ResoutCheminData() {
  const fs::path ini = m_.FichierIni();
  const std::string stocke = LitIni(kSection, kCle, ini);
  std::string c = NomNatif(stocke);
  if (stocke != kPasDeRep) {
    if (!c.empty() && !EstSeparateur(c.back()) && EstRepertoire(c)) {
      CheminData = c;
    } else {
      EcritIni(kSection, kCle, "", ini);
      c = (m_.pf.dossier / "data").string();
      if (EstRepertoire(c)) {
        CheminData = c;
      } else if (const std::string demo = TexteFs(m_.pf.musiqueDemo); EstRepertoire(demo)) {
        // For this session only: the chooser still comes when the operator
        // starts without --demo, and uninstalling leaves no path behind.
        CheminData = demo;
      }
    }
  }
  if (CheminData.empty()) {
    m_.Message(A("Le répertoire \"data\" n'a pas été trouvé. Vous allez devoir indiquer où je peux le trouver. "),
               A("Erreur !"), Icone::Erreur);
    CheminData = m_.pf.dialogues.ChoisitRepertoireData();
    if (CheminData.empty()) {
      if (!EstRepertoire(c))
        m_.Message(A("Aucune source ne semble valide. N'ayant pas de titres à jouer, je m'arrête !"));
      m_.pf.dialogues.TermineProgramme();
    }
    CheminData = SansSeparateurFinal(CheminData);
    EcritIni(kSection, kCle, NomAffiche(CheminData), ini);
  }
  if (!EstRepertoire(CheminData)) {
    m_.Message(A("Répertoire \"data\" non trouvé. Relancez le programme."));
    EcritIni(kSection, kCle, kPasDeRep, ini);
    m_.pf.dialogues.TermineProgramme();
  }
}

void Bibliotheque::EnleveRepNonMp3() {
  std::vector<std::string> gardes{""};
  for (int i = 1; i <= NbRepertoires; ++i) {
    bool titre = false;
    Parcourt(CheminRepertoire(i), Genre::Fichiers, [&](std::string) {
      titre = true;
      return false;
    });
    if (titre) gardes.push_back(Repertoires[i]);
  }
  Repertoires = std::move(gardes);
  NbRepertoires = static_cast<int16_t>(Repertoires.size() - 1);
}

// The index needs only how many titles each sub-directory lists (capped like
// the listing), so each one is counted once instead of being listed twice.
void Bibliotheque::ConstruitIndex() {
  IndexTitres.assign(1, "");
  for (int i = 1; i <= NbRepertoires; ++i) {
    int16_t n = 0;
    Parcourt(CheminRepertoire(i), Genre::Fichiers, [&](std::string) { return ++n < kTitresMax; });
    const std::string lettre(1, Lettre(Repertoires[i]));
    for (int j = 1; j <= n && IndexTitres.size() <= kMax16; ++j) IndexTitres.push_back(lettre + texte::Dec(j));
  }
  NbTitresIndex = static_cast<int16_t>(IndexTitres.size() - 1);
}

void Bibliotheque::ListeFichiersRep(const std::string& chemin) {
  std::vector<std::string> noms = ListeTitres(chemin);
  FichiersRep.assign(1, "");
  FichiersRep.insert(FichiersRep.end(), std::make_move_iterator(noms.begin()), std::make_move_iterator(noms.end()));
  FichiersRep.push_back("");
  NbFichiersRep = static_cast<int16_t>(noms.size());
}

std::vector<std::string> ListeTitres(const std::string& dossier) {
  std::vector<std::string> noms = ListeTriee(dossier, Genre::Fichiers);
  if (noms.size() > static_cast<size_t>(kTitresMax)) noms.resize(kTitresMax);
  return noms;
}

int Bibliotheque::TrouveRepertoire(char lettre) const {
  const char l = texte::Majuscule(lettre);
  for (int i = 1; i <= NbRepertoires; ++i) {
    if (texte::Majuscule(Lettre(Repertoires[i])) == l) return i;
  }
  return 0;
}

std::string Bibliotheque::CheminRepertoire(int i) const {
  bool valide = i >= 1 && i <= NbRepertoires && static_cast<size_t>(i) < Repertoires.size();
  return Joint(CheminData, valide ? Repertoires[i] : std::string());
}

std::string Joint(const std::string& a, const std::string& b) { return a + kSeparateur + b; }

std::string NomAffiche(const std::string& natif) { return texte::VersAnsi(natif); }

std::string NomNatif(const std::string& ansi) { return texte::VersUtf8(ansi); }

char Lettre(const std::string& natif) {
  std::string a = NomAffiche(natif);
  return a.empty() ? '\0' : a[0];
}

}  // namespace melo
