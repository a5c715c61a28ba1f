#include "host/Options.h"

namespace melo::hote {

const char* const kUsage =
    "usage: melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR]\n";

std::string LitOptions(int argc, const char* const* argv, Options& o) {
  namespace fs = std::filesystem;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* valeur = a == "--script" ? &o.script : a == "--journal" ? &o.journal : a == "--captures" ? &o.captures : nullptr;
    if (a == "--dir" || valeur) {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return a + " needs a value";
      if (valeur)
        *valeur = argv[++i];
      else
        o.dossier = argv[++i];
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--help" || a == "-h") {
      o.aide = true;
    } else {
      return "unknown option " + a;
    }
  }
  std::error_code ec;
  o.dossier = fs::absolute(o.dossier, ec);
  if (ec || !fs::is_directory(o.dossier)) return "not a folder: " + o.dossier.string();
  if (!o.script.empty()) o.demo = true;
  return "";
}

}  // namespace melo::hote
