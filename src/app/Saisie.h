#pragma once
// Lines the operator types in the editors and the numbered profile files that
// keep them (annonces.txt, rights.txt).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace melo {

class Dialogues;

// A text box's content: typed in UTF-8 by the host, kept in Windows-1252.
struct TexteSaisi {
  std::string ansi;
  bool remplace = false;  // a typed character had no Windows-1252 form and became "?"
  void Fixe(std::string_view utf8);
  void Vide() { *this = {}; }
};

// The profile reader gives back at most this many characters of a value.
inline constexpr size_t kLongueurLigneMax = 511;

// `ligne` cut to what the profile reader gives back; tells the operator when
// typed characters were replaced (`remplace`) or the line was cut, so that
// nothing changes behind their back.
std::string Enregistrable(std::string ligne, bool remplace, Dialogues& d);
// The box's text without its leading and trailing spaces, as Enregistrable.
std::string LigneEnregistrable(const TexteSaisi& t, Dialogues& d);

// Rewrites `fichier` whole as section `section` holding `lignes` under the keys
// "1" to "n", written with EcritIni into a new file that then replaces the old
// one: a failed write leaves the old file whole. An empty list removes the
// file. False on failure.
bool EcritListeNumerotee(const std::string& section, const std::vector<std::string>& lignes,
                         const std::filesystem::path& fichier);

// The error box of a failed EcritListeNumerotee.
void SignaleEchecEcriture(const std::filesystem::path& fichier, Dialogues& d);

}  // namespace melo
