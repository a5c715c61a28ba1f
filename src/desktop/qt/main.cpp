// melorama [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR]
// The desktop program: the start window, the attach, the console, and with
// --demo the demonstration room to attach to.
#include <QApplication>
#include <iostream>
#include <memory>

#include "desktop/qt/Bureau.h"
#include "desktop/qt/OperateurQt.h"
#include "host/ScriptHote.h"

int main(int argc, char** argv) {
  using namespace melo;
  hote::Options o;
  std::error_code ec;
  o.dossier = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
  const std::string erreur = hote::LitOptions(argc, argv, o);
  if (!erreur.empty() || o.aide) {
    if (!erreur.empty()) std::cerr << "melorama: " << erreur << "\n";
    std::cerr << hote::kUsage;
    return o.aide && erreur.empty() ? 0 : 2;
  }

  std::unique_ptr<hote::ScriptHote> script;
  if (!o.script.empty()) {
    script = std::make_unique<hote::ScriptHote>();
    if (!script->Charge(o.script, o.captures, std::cerr)) return 2;
  }
  hote::Journal journal;
  if (!journal.Ouvre(o.journal)) {
    std::cerr << "melorama: cannot write the journal " << o.journal << "\n";
    return 2;
  }

  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Melorama"));
  bureau::Bureau bureau(o, journal);
  bureau::OperateurQt operateur(bureau);
  if (script) script->Lance(bureau.Hote(), bureau, operateur, operateur);
  bureau.Lance();
  return app.exec();
}
