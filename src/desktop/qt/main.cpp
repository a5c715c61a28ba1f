// melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR]
// The desktop program: the start window, the attach, the console, and with
// --demo the demonstration room to attach to.
#include <QApplication>
#include <iostream>
#include <memory>

#include "desktop/Bureau.h"
#include "desktop/ScriptBureau.h"

int main(int argc, char** argv) {
  melo::bureau::Options o;
  std::error_code ec;
  o.dossier = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
  const std::string erreur = melo::bureau::LitOptions(argc, argv, o);
  if (!erreur.empty() || o.aide) {
    if (!erreur.empty()) std::cerr << "melorama: " << erreur << "\n";
    std::cerr << melo::bureau::kUsage;
    return o.aide && erreur.empty() ? 0 : 2;
  }

  std::unique_ptr<melo::bureau::ScriptBureau> script;
  if (!o.script.empty()) {
    script = std::make_unique<melo::bureau::ScriptBureau>();
    if (!script->Charge(o, std::cerr)) return 2;
  }
  melo::bureau::Journal journal;
  if (!journal.Ouvre(o.journal)) {
    std::cerr << "melorama: cannot write the journal " << o.journal << "\n";
    return 2;
  }

  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Melorama"));
  melo::bureau::Bureau bureau(o, journal);
  bureau.Lance();
  if (script) script->Lance(bureau);
  return app.exec();
}
