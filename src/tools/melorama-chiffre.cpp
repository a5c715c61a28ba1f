// Encrypts or decrypts the operator's stored values with the pass phrase in
// force for a program folder (its melorama.ini setting, else the built-in one).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "library/Bibliotheque.h"
#include "support/Console.h"
#include "support/CryptText.h"
#include "support/Texte.h"
#include "support/TextesStockes.h"

namespace {

namespace fs = std::filesystem;
using namespace melo;

// Printed to stdout by --help and to stderr after every usage error.
constexpr const char* kSynopsis =
    "usage: melorama-chiffre [--dir DIR] TEXT...\n"
    "       melorama-chiffre [--dir DIR] --dechiffre HEX...\n";
constexpr const char* kDetails =
    "\n"
    "Prints one upper-case hex line per TEXT, encrypted with the pass phrase in\n"
    "force for the program folder DIR (default: the current directory): the key\n"
    "PhraseCle of section Parametres of DIR/melorama.ini when it is set, else the\n"
    "program's built-in phrase. With --dechiffre, prints the text of each HEX.\n"
    "Texts are UTF-8 and must fit the Windows-1252 code page. A value that\n"
    "cannot be processed gives an empty line and exit status 1; a usage error\n"
    "gives exit status 2. Use -- before a TEXT that starts with \"-\".\n";

// The defaults give the current folder and encryption mode, with values filled in command-line
// order.
struct Options {
  fs::path dossier = ".";
  bool dechiffre = false;
  std::vector<std::string> valeurs;
};

// Always returns 2, the usage-error status, so callers can return its result directly.
int Usage(const char* erreur) {
  std::fprintf(stderr, "melorama-chiffre: %s\n%s(--help for details)\n", erreur, kSynopsis);
  return 2;
}

// 0 when the options are read; else the exit status.
int LitOptions(const std::vector<std::string>& argv, Options& o) {
  // Index 0 is the program name, so the loop starts at 1.
  const size_t argc = argv.size();
  bool finOptions = false;
  for (size_t i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An empty argument counts as a value; "-" alone falls to the unknown-option branch.
    if (finOptions || a.empty() || a[0] != '-') {
      o.valeurs.push_back(a);
    } else if (a == "--") {
      finOptions = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kSynopsis, stdout);
      std::fputs(kDetails, stdout);
      // -1 tells main to exit with status 0 once the help is printed.
      return -1;
    } else if (a == "--dechiffre") {
      o.dechiffre = true;
    } else if (a == "--dir") {
      // The pre-increment moves to the folder argument; equality with argc means --dir came last.
      if (++i == argc) return Usage("--dir needs a folder");
      o.dossier = CheminFs(argv[i]);
    } else {
      return Usage(("unknown option " + a).c_str());
    }
  }
  if (o.valeurs.empty()) return Usage(o.dechiffre ? "no HEX given" : "no TEXT given");
  std::error_code ec;
  // The error_code overload does not throw: an unreadable path counts as not a folder.
  if (!fs::is_directory(o.dossier, ec)) return Usage(("not a folder: " + o.dossier.string()).c_str());
  return 0;
}

// The hex line of one text, or "" with the reason on stderr.
std::string Chiffre(const std::string& utf8, const std::string& phrase) {
  const std::string ansi = texte::VersAnsi(utf8);
  // The text goes to Windows-1252 and back; if anything was lost on the way there, the round trip
  // differs from the input and the text is refused.
  if (texte::VersUtf8(ansi) != utf8) {
    std::fprintf(stderr, "melorama-chiffre: text has characters outside Windows-1252: %s\n", utf8.c_str());
    return "";
  }
  const std::string hex = ChiffreValeur(ansi, phrase);
  // An empty hex from ChiffreValeur is the only sign of failure here.
  if (hex.empty()) std::fprintf(stderr, "melorama-chiffre: an empty text cannot be encrypted\n");
  return hex;
}

std::string Dechiffre(const std::string& hex, const std::string& phrase) {
  const std::string ansi = DechiffreValeur(hex, phrase);
  // An empty result is taken as a wrong pass phrase or bad input, and an empty line is printed.
  if (ansi.empty()) std::fprintf(stderr, "melorama-chiffre: not a value encrypted with this pass phrase: %s\n", hex.c_str());
  return texte::VersUtf8(ansi);
}

}  // namespace

int main(int argc, char** argv) {
  SortieEnOctets();
  Options o;
  // A nonzero result ends the run: -1 (help) becomes status 0, and a usage error keeps its 2.
  if (int r = LitOptions(ArgumentsUtf8(argc, argv), o)) return r < 0 ? 0 : r;
  // The pass phrase is read once and shared by every value.
  const std::string phrase = PhraseCleEnVigueur(o.dossier / "melorama.ini");
  int statut = 0;
  for (const std::string& v : o.valeurs) {
    const std::string ligne = o.dechiffre ? Dechiffre(v, phrase) : Chiffre(v, phrase);
    // One failed value sets status 1, but the remaining values are still processed and printed.
    if (ligne.empty()) statut = 1;
    std::printf("%s\n", ligne.c_str());
  }
  return statut;
}
