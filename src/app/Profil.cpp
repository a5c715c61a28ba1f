/*
 * Reads and writes profile files by hand. LitLignes splits the whole file into lines, EstSection
 * and CleDeLigne classify each line, and ProfilLu folds the lines into maps keyed by upper-cased
 * section and key names. EcritIni rereads the lines, finds the first section of the given name,
 * replaces its first matching key or inserts a new line after the section's content, and Ecrit
 * saves through a .tmp file renamed over the original. Reading and writing both go by the first
 * section and first key of a name, so a value written is the one read back.
 */
#include "app/Profil.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "support/Texte.h"

namespace melo {
namespace {

// Values are cut to this many bytes when read, the same limit as kLongueurLigneMax.
constexpr size_t kLongueurMax = 511;

struct Ligne {
  std::string texte;  // without its line end
};

// The lines of the file (none when it does not exist). False when it exists
// but cannot be read whole: a writer must then leave it alone.
bool LitLignes(const std::filesystem::path& fichier, std::vector<Ligne>& lignes) {
  std::error_code ec;
  const auto type = std::filesystem::status(fichier, ec).type();
  // A missing file is an empty profile that a writer may create; any other type, including a
  // failed status, is reported as unreadable.
  if (type == std::filesystem::file_type::not_found) return true;
  if (type != std::filesystem::file_type::regular) return false;
  std::ifstream in(fichier, std::ios::binary);
  if (!in) return false;
  std::string contenu;
  try {
    contenu.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return false;
  }
  if (in.bad()) return false;
  std::string courante;
  for (size_t i = 0; i < contenu.size(); ++i) {
    char c = contenu[i];
    if (c == '\r' || c == '\n') {
      lignes.push_back({courante});
      courante.clear();
      // A CR LF pair ends one line, not two: "a\r\nb" gives "a", "b", while "a\n\rb" gives "a",
      // "", "b".
      if (c == '\r' && i + 1 < contenu.size() && contenu[i + 1] == '\n') ++i;
    } else {
      courante += c;
    }
  }
  // A last line without a line end is kept, and a final line end adds no empty line.
  if (!courante.empty()) lignes.push_back({courante});
  return true;
}

// "[Name]" gives "Name" (blanks trimmed); anything else gives false.
bool EstSection(const std::string& ligne, std::string& nom) {
  std::string t = texte::Trim(ligne);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t fin = t.find(']');
  if (fin == std::string::npos) return false;
  // Text after the first "]" is ignored: "[ Name ] x" gives "Name".
  nom = texte::Trim(t.substr(1, fin - 1));
  return true;
}

bool MemeNom(const std::string& a, const std::string& b) { return texte::Majuscules(a) == texte::Majuscules(b); }

// Key of a "key=value" line, blanks trimmed; false for lines without "=".
bool CleDeLigne(const std::string& ligne, std::string& cle, std::string& valeur) {
  size_t eg = ligne.find('=');
  if (eg == std::string::npos) return false;
  cle = texte::Trim(ligne.substr(0, eg));
  // The value keeps its blanks and any later "=": " a = b=c" gives key "a" and value " b=c".
  valeur = ligne.substr(eg + 1);
  return !cle.empty();
}

std::string SansFinDeLigne(const std::string& v) {
  std::string r;
  // A line end inside a value would split it into extra lines on the next read, so each one
  // becomes a space.
  for (char c : v) r += (c == '\r' || c == '\n') ? ' ' : c;
  return r;
}

bool Ecrit(const std::filesystem::path& fichier, const std::vector<Ligne>& lignes) {
  // The file is written whole under fichier.tmp, then renamed over the target, so a failed write
  // leaves the old file as it was.
  std::filesystem::path tmp = fichier;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const Ligne& l : lignes) out << l.texte << "\r\n";
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, fichier, ec);
  // After a failed rename the temporary file is removed; ec then holds the remove's outcome.
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

}  // namespace

ProfilLu::ProfilLu(const std::filesystem::path& fichier) {
  std::vector<Ligne> lignes;
  // The result is ignored: LitLignes fills no lines when it fails, so an unreadable file reads as
  // empty.
  LitLignes(fichier, lignes);
  Cles* courante = nullptr;  // keys before any section, or in a repeated one, are not read
  for (const Ligne& l : lignes) {
    std::string nom, k, v;
    if (EstSection(l.texte, nom)) {
      auto [it, nouvelle] = sections_.try_emplace(texte::Majuscules(nom));
      // A later section with the same name, whatever its case, gets a null target, so its keys are
      // skipped.
      courante = nouvelle ? &it->second : nullptr;  // the first section of that name is the one read
    } else if (courante && CleDeLigne(l.texte, k, v)) {
      // try_emplace keeps the first line of a repeated key.
      courante->try_emplace(texte::Majuscules(k), v.substr(0, kLongueurMax));
    }
  }
}

std::string ProfilLu::Valeur(const std::string& section, const std::string& cle) const {
  auto s = sections_.find(texte::Majuscules(section));
  if (s == sections_.end()) return "";
  auto v = s->second.find(texte::Majuscules(cle));
  return v == s->second.end() ? "" : v->second;
}

std::string LitIni(const std::string& section, const std::string& cle, const std::filesystem::path& fichier) {
  return ProfilLu(fichier).Valeur(section, cle);
}

bool EcritIni(const std::string& section, const std::string& cle, const std::string& valeur,
              const std::filesystem::path& fichier) {
  std::vector<Ligne> lignes;
  if (!LitLignes(fichier, lignes)) return false;
  const std::string nouvelle = cle + "=" + SansFinDeLigne(valeur);
  // debut stays at lignes.size() when no section matches; fin stays there when the section runs to
  // the end of the file.
  size_t debut = lignes.size(), fin = lignes.size();
  for (size_t i = 0; i < lignes.size(); ++i) {
    std::string nom;
    if (!EstSection(lignes[i].texte, nom)) continue;
    // Once the section is found, the next header ends it.
    if (debut != lignes.size()) {
      fin = i;
      break;
    }
    if (MemeNom(nom, section)) debut = i;
  }
  if (debut == lignes.size()) {
    // The new section is appended at the end, with its name written as the caller gave it.
    lignes.push_back({"[" + section + "]"});
    lignes.push_back({nouvelle});
    return Ecrit(fichier, lignes);
  }
  // Blank lines at the end of a section stay after the new key. For "[A]", "x=1", "", "[B]", the
  // key goes between "x=1" and the blank line.
  size_t derniere = debut;  // last non-empty line of the section
  for (size_t i = debut + 1; i < fin; ++i) {
    std::string k, v;
    if (CleDeLigne(lignes[i].texte, k, v) && MemeNom(k, cle)) {
      lignes[i].texte = nouvelle;
      return Ecrit(fichier, lignes);
    }
    if (!texte::Trim(lignes[i].texte).empty()) derniere = i;
  }
  lignes.insert(lignes.begin() + static_cast<long>(derniere + 1), {nouvelle});
  return Ecrit(fichier, lignes);
}

bool FichierExiste(const std::filesystem::path& chemin) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return false;
  (void)std::filesystem::file_size(chemin, ec);
  return !ec;
}

bool FichierExiste(const std::string& natif) { return FichierExiste(CheminFs(natif)); }

int LitNombreReglage(const std::string& t) { return texte::Entier16(t); }

}  // namespace melo
