#pragma once
// The letter-addressed index of the music library. Names and paths are native
// (as the file system gives them); they are converted to Windows-1252 only to
// be shown or posted (NomAffiche) and for the letter of a directory (Lettre).
#include <cstdint>
#include <string>
#include <vector>

namespace melo {

class Melorama;

class Bibliotheque {
 public:
  explicit Bibliotheque(Melorama& m) : m_(m) {}

  std::string CheminData;
  std::vector<std::string> Repertoires{""};  // index 1..NbRepertoires; [0] unused
  int16_t NbRepertoires = 0;
  std::vector<std::string> FichiersRep{""};  // index 1..NbFichiersRep; [0] and [n+1] are ""
  int16_t NbFichiersRep = 0;
  std::vector<std::string> IndexTitres{""};  // index 1..NbTitresIndex
  int16_t NbTitresIndex = 0;

  void Init();
  void EnleveRepNonMp3();
  void ConstruitIndex();
  void ListeFichiersRep(const std::string& chemin);

  // Letter lookup rule: the first i whose name's first character, upper-cased,
  // equals the letter upper-cased; 0 when none.
  int TrouveRepertoire(char lettre) const;

  // CheminData + separator + name [+ separator + file].
  std::string CheminRepertoire(int i) const;

 private:
  Melorama& m_;
};

// Separator of native paths.
#ifdef _WIN32
inline constexpr char kSeparateur = '\\';
#else
inline constexpr char kSeparateur = '/';
#endif

// a + separator + b.
std::string Joint(const std::string& a, const std::string& b);
// A native name as the program shows and posts it (Windows-1252).
std::string NomAffiche(const std::string& natif);
// The first character of a native name, in Windows-1252 ('\0' for "").
char Lettre(const std::string& natif);

}  // namespace melo
