#pragma once
// The journal lines of the program's windows, shared by the scenario runner
// and the desktop program's script runner: "WINDOW NAME open|front|closed" and
// "SHOW NAME CONTROL=VALUE" for what changed since the last lines (UTF-8,
// escaped; paths of the program's folder relative to it).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Fenetre.h"

namespace melo::scenario {

class JournalFenetres {
 public:
  explicit JournalFenetres(std::filesystem::path dossier) : dossier_(std::move(dossier)) {}
  // The window shows (or comes to the front): its WINDOW line, then every
  // control that does not show its initial value.
  std::vector<std::string> Montre(const Fenetre& f);
  // The controls that changed; nothing for a window not shown.
  std::vector<std::string> Actualise(const Fenetre& f);
  std::vector<std::string> Ferme(const Fenetre& f);

 private:
  void Changements(const Fenetre& f, std::map<std::string, std::string>& vue, std::vector<std::string>& lignes) const;
  std::filesystem::path dossier_;
  std::map<std::string, std::map<std::string, std::string>> vues_;  // what each shown window shows
};

}  // namespace melo::scenario
