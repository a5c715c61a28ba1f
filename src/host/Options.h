#pragma once
// The desktop program's command line (none of it is needed to use it):
//   melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR] [--player real|silent]
// Arguments are UTF-8 on every system (the Windows program converts its wide
// command line).
#include <filesystem>
#include <string>

namespace melo::hote {

struct Options {
  std::filesystem::path dossier;  // the program's folder (default: the executable's)
  bool demo = false;              // open the demonstration room (implied by --script)
  // --demo: the library beside the executable (demo/data), played when the
  // operator has none; a script alone never uses it (its runs choose their own).
  std::filesystem::path musiqueDemo;
  std::string script;             // --script FILE
  std::string journal;            // --journal FILE or -
  std::string captures;           // --captures DIR
  std::string lecteur;            // --player: "real", "silent" or "" (real unless a script runs)
  bool aide = false;              // --help

  // Titles heard through the real player: always without a script; with one
  // only when asked (scripts set lengths and failures on the silent one).
  bool LecteurReel() const { return lecteur == "real" || (lecteur.empty() && script.empty()); }
};

// Reads the arguments over `o` (whose dossier holds the default, the
// executable's folder). Returns "" or what is wrong.
std::string LitOptions(int argc, const char* const* argv, Options& o);

extern const char* const kUsage;

}  // namespace melo::hote
