// melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR]
// The desktop program: the start window, the attach, the console, and with
// --demo the demonstration room to attach to.
#include <QApplication>
#include <filesystem>
#include <iostream>
#include <memory>

#include "desktop/Bureau.h"
#include "desktop/ScriptBureau.h"

namespace {

// Prints the reason when there is one, then the usage line, and returns 2; the --help branch uses
// the comma operator to return 0 after the same text.
int Usage(const std::string& erreur) {
  if (!erreur.empty()) std::cerr << "melorama: " << erreur << "\n";
  std::cerr << "usage: melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  melo::bureau::Options o;
  std::error_code ec;
  o.dossier = fs::canonical("/proc/self/exe", ec).parent_path();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the flag and advances i so the loop skips it; for example "--dir"
    // given last throws "--dir needs a value", which the catch turns into a usage error with
    // status 2.
    auto valeur = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--dir")
        o.dossier = valeur();
      else if (a == "--demo")
        o.demo = true;
      else if (a == "--script")
        o.script = valeur();
      else if (a == "--journal")
        o.journal = valeur();
      else if (a == "--captures")
        o.captures = valeur();
      else if (a == "--help" || a == "-h")
        return Usage(""), 0;
      else
        return Usage("unknown option " + a);
    } catch (const std::invalid_argument& e) {
      return Usage(e.what());
    }
  }
  o.dossier = fs::absolute(o.dossier, ec);
  if (ec || !fs::is_directory(o.dossier)) return Usage("not a folder: " + o.dossier.string());
  // A script drives the demonstration room, so --script turns --demo on even when it was not
  // given.
  if (!o.script.empty()) o.demo = true;

  // Qt is set up only after the arguments and the folder are checked, so every usage error returns
  // before any window system work.
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Melorama"));
  melo::bureau::Journal journal;
  // The journal is opened before Bureau is built because Bureau keeps a reference to it for its
  // whole life.
  if (!journal.Ouvre(o.journal)) return Usage("cannot write the journal " + o.journal);
  melo::bureau::Bureau bureau(o, journal);
  std::unique_ptr<melo::bureau::ScriptBureau> script;
  if (!o.script.empty()) {
    script = std::make_unique<melo::bureau::ScriptBureau>(bureau);
    // Charge gets std::cerr for its messages; a script that does not load ends the program with
    // status 2.
    if (!script->Charge(o.script, std::cerr)) return 2;
  }
  // The engine and the windows start before the script does, so the script finds them running.
  bureau.Lance();
  if (script) script->Lance();
  return app.exec();
}
