#pragma once
// The desktop program's command line (none of it is needed to use it):
//   melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR]
#include <filesystem>
#include <string>

namespace melo::hote {

struct Options {
  std::filesystem::path dossier;  // the program's folder (default: the executable's)
  bool demo = false;              // open the demonstration room (implied by --script)
  std::string script;             // --script FILE
  std::string journal;            // --journal FILE or -
  std::string captures;           // --captures DIR
  bool aide = false;              // --help
};

// Reads the arguments over `o` (whose dossier holds the default). Returns ""
// or what is wrong.
std::string LitOptions(int argc, const char* const* argv, Options& o);

extern const char* const kUsage;

}  // namespace melo::hote
