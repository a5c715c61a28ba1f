#pragma once
// The letter-addressed index of the music library. Names and paths are native
// (as the file system gives them); they are converted to Windows-1252 only to
// be shown or posted (NomAffiche) and for the letter of a directory (Lettre).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Texte.h"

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

  // CheminData + separator + Repertoires(i) (an empty name when i is out of
  // range, so the path ends with the separator and names no sub-directory).
  std::string CheminRepertoire(int i) const;

 private:
  void ResoutCheminData();

  Melorama& m_;
};

// The one listing order of the library (sub-directories of the data folder,
// titles of a sub-directory): names compared through their Windows-1252 form
// upper-cased, byte by byte; names equal that way are ordered by their native
// bytes. Entries starting with "." are left out; files are the regular files
// whose name ends with an extension of the format table (FormatsAudio.h:
// ".mp3", ".mid" or ".wav") in any case. A folder that cannot be read lists
// nothing. Every title number comes from this order.
enum class Genre { Fichiers, Repertoires };
std::vector<std::string> ListeTriee(const std::string& dossier, Genre genre);
// The titles of one sub-directory, title n at index n - 1 (at most 999): the
// listing ListeFichiersRep shares, for callers that keep their own.
std::vector<std::string> ListeTitres(const std::string& dossier);
// Whether a file name is one the library plays (by its extension, through
// the format table).
bool EstNomDeTitre(const std::string& nom);
// The collation key of ListeTriee.
std::string CleDeTri(const std::string& natif);

// Separator of native paths; whether native names compare without regard
// to case (a hand-typed "c:\\musique" is on drive "C:\\").
#ifdef _WIN32
inline constexpr char kSeparateur = '\\';
inline constexpr bool kNomsSansCasse = true;
#else
inline constexpr char kSeparateur = '/';
inline constexpr bool kNomsSansCasse = false;
#endif

// a + separator + b.
std::string Joint(const std::string& a, const std::string& b);
// A native name as the program shows and posts it (Windows-1252).
std::string NomAffiche(const std::string& natif);
// The first character of a native name, in Windows-1252 ('\0' for "").
char Lettre(const std::string& natif);
// A Windows-1252 text read from a profile file, as a native path.
std::string NomNatif(const std::string& ansi);

}  // namespace melo
