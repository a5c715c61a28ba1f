/*
 * Reads the command line over the defaults already in Options and returns an error text, or ""
 * once everything checks.
 */
#include "host/Options.h"

#include "support/Texte.h"

namespace melo::hote {

const char* const kUsage =
    "usage: melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR] [--player real|silent]\n";

std::string LitOptions(int argc, const char* const* argv, Options& o) {
  namespace fs = std::filesystem;
  // Kept before --dir can change dossier, so --demo's library stays beside the executable.
  const fs::path programme = o.dossier;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* valeur = a == "--script"     ? &o.script
                          : a == "--journal"  ? &o.journal
                          : a == "--captures" ? &o.captures
                          : a == "--player"   ? &o.lecteur
                                              : nullptr;
    if (a == "--dir" || valeur) {
      // A value-taking option with no value, or with an empty one, is an error.
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return a + " needs a value";
      if (valeur)
        *valeur = argv[++i];
      else
        o.dossier = CheminFs(argv[++i]);
    } else if (a == "--demo") {
      o.demo = true;
      o.musiqueDemo = programme / "demo" / "data";
    } else if (a == "--help" || a == "-h") {
      o.aide = true;
    } else {
      return "unknown option " + a;
    }
  }
  // The player's value is checked only once every argument has been read.
  if (!o.lecteur.empty() && o.lecteur != "real" && o.lecteur != "silent") return "--player takes real or silent";
  std::error_code ec;
  // The folder is made absolute and must exist.
  o.dossier = fs::absolute(o.dossier, ec);
  if (ec || !fs::is_directory(o.dossier)) {
    const std::u8string u = o.dossier.u8string();
    return "not a folder: " + std::string(u.begin(), u.end());
  }
  if (!o.musiqueDemo.empty()) o.musiqueDemo = fs::absolute(o.musiqueDemo, ec);
  // A script always opens the demonstration room.
  if (!o.script.empty()) o.demo = true;
  return "";
}

}  // namespace melo::hote
