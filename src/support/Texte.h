#pragma once
// Texts as the room and the program's files hold them: one byte per character
// in Windows-1252. Every std::string of the engine is in that code page; UTF-8
// appears only at the edges (scripts, terminals, the desktop toolkit).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace melo::texte {

// UTF-8 to Windows-1252; a character the code page cannot hold becomes "?".
// Invalid UTF-8 bytes become "?" as well.
std::string VersAnsi(std::string_view utf8);
// Windows-1252 to UTF-8. The five unassigned bytes map to the C1 controls.
std::string VersUtf8(std::string_view ansi);

// Shorthand for French literals in UTF-8 sources: A("Durée") is 5 bytes.
inline std::string A(std::string_view utf8) { return VersAnsi(utf8); }

// Upper case as the program does it: ASCII letters and the accented letters
// of the code page (é -> É, ÿ -> Ÿ, œ -> Œ, š -> Š, ž -> Ž). ß and µ stay.
char Majuscule(char c);
std::string Majuscules(std::string_view ansi);

// The fold of the catalogue page's search box (its script's `plie`), on
// Windows-1252: lower case, accents dropped (é -> e, Ÿ -> y, š -> s), œ -> oe,
// æ -> ae, ß -> ss; letters with no accent to drop (ð, ø, þ) and every other
// byte stay. $CHERCHE folds with it so that both searches find the same titles.
std::string Plie(std::string_view ansi);
// The words of a search as the page cuts them: blanks (space, tab, line
// ends, no-break space) separate them, each folded.
std::vector<std::string> MotsPlies(std::string_view ansi);

// The "numeric value at the start of a text": an optional sign, decimal
// digits with an optional fraction; blanks (space, tab, line feed) are skipped
// wherever they stand ("1 2" is 12); reading stops at the first character that
// cannot continue the number. No digit gives 0; a number too large for a
// double gives an infinity of its sign.
double ValeurDebut(std::string_view t);
// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t ArrondiPair(double v);
// ValeurDebut rounded half-to-even and kept inside the 16-bit range, the way
// the program's counters hold it: below -32768 or above 32767 is clamped.
int16_t Entier16(std::string_view t);
// Whether ValeurDebut rounded half-to-even fits a 16-bit signed integer.
bool TientSur16Bits(std::string_view t);

std::string Trim(std::string_view t);       // blanks (spaces) at both ends
std::string TrimGauche(std::string_view t);
std::string TrimDroite(std::string_view t);

// Decimal text of a number, no padding.
std::string Dec(long long n);

// Every occurrence of `de` in `t` replaced by `par` (de must not be empty).
std::string Remplace(std::string_view t, std::string_view de, std::string_view par);
bool Contient(std::string_view t, std::string_view motif);
bool CommencePar(std::string_view t, std::string_view motif);

}  // namespace melo::texte

namespace melo {

// A native path for the file-system calls. Native paths are UTF-8 on every
// system (on Windows too, as the C++ library's paths give them back; built
// from a plain std::string there, a path would take its bytes as Latin-1).
std::filesystem::path CheminFs(const std::string& natif);
// And back: a path's native (UTF-8) text. Its string() would be in the
// system's code page on Windows.
std::string TexteFs(const std::filesystem::path& chemin);

}  // namespace melo
