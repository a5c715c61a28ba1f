#pragma once
// Profile (INI) files: melorama.ini, annonces.txt and rights.txt. The bytes are
// Windows-1252 with CR LF line ends, so a file moves unchanged between a
// Windows and a Linux install.
#include <filesystem>
#include <string>
#include <unordered_map>

namespace melo {

// The stored value, or "" when the file, the section or the key is missing.
// Section and key names are matched without regard to case; the value is
// everything after the first "=" of the line, cut to 511 characters.
std::string LitIni(const std::string& section, const std::string& cle, const std::filesystem::path& fichier);

// One profile file read once, for callers that read many of its keys (the
// rights and the announcements run to thousands): each key then costs a
// lookup instead of a read of the whole file. Same rules as LitIni.
class ProfilLu {
 public:
  explicit ProfilLu(const std::filesystem::path& fichier);
  std::string Valeur(const std::string& section, const std::string& cle) const;

 private:
  using Cles = std::unordered_map<std::string, std::string>;  // upper-cased key -> value
  std::unordered_map<std::string, Cles> sections_;             // upper-cased section name
};

// Replaces the key's value or adds the line, creating the section and the file
// when needed. The file is rewritten through a new file renamed over the old
// one, so a failed write leaves the old file whole. Returns false on failure;
// callers of the program ignore it.
bool EcritIni(const std::string& section, const std::string& cle, const std::string& valeur,
              const std::filesystem::path& fichier);

// True when the length of the file can be read. Never fails.
bool FichierExiste(const std::filesystem::path& chemin);
bool FichierExiste(const std::string& natif);  // a native path (UTF-8)
inline bool FichierExiste(const char* natif) { return FichierExiste(std::string(natif)); }

// The numeric setting rule: the number at the start of the text, rounded to
// the nearest whole (half to even), capped to 0..32767 above and -32768 below.
int LitNombreReglage(const std::string& texte);

}  // namespace melo
