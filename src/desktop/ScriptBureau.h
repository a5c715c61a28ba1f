#pragma once
// `--script FILE`: a scenario script played against the running program in
// real time. Room directives act on the demonstration room as other users,
// `console ...` clicks the real widgets, `answer` and `choose` answer the
// real boxes (the chooser through its controls), the windows' directives
// click and type in their widgets, `capture-window` takes one window's
// picture, `wait` waits real seconds. It runs on a thread of its own and
// reaches the windows and the engine only by posting to them, so that it
// can say where the program stopped answering instead of hanging.
#include <atomic>
#include <iosfwd>
#include <string>
#include <thread>
#include <vector>

#include "desktop/Options.h"
#include "sim/Directives.h"

namespace melo::bureau {

class Bureau;
using sim::ErreurScript;
using sim::Lecture;

class ScriptBureau {
 public:
  ScriptBureau() = default;
  ~ScriptBureau();

  // Reads the script and checks every line, before any window exists;
  // false after writing "line N: what" on `erreurs`.
  bool Charge(const Options& o, std::ostream& erreurs);
  // Plays it on its own thread against the program's windows.
  void Lance(Bureau& bureau);

 private:
  void Joue();
  void Execute(const std::string& directive, bool essai);
  void Salle(const std::string& verbe, Lecture& l, bool essai);
  void Console(const std::string& action, const std::string& reste, bool essai);
  // The directives of the windows the console opens (verify, browser, ...).
  void Fenetre(const std::string& verbe, const std::string& action, const std::string& reste, bool essai);
  void Glisse(bool surTitre);
  void Etat(bool seulementFile);
  void Capture(const std::string& nom);
  void CaptureFenetre(const std::string& nom);
  void MesureFenetres(int ms);
  // Waits until the engine has handled what was posted to it so far.
  void Synchronise(const char* pour);
  // Waits until `condition` (checked on the windows' thread) holds.
  template <class F>
  void AttendQue(F condition, int ms, const std::string& quoi);

  Bureau* bureau_ = nullptr;
  std::string captures_;
  std::vector<std::pair<int, std::string>> lignes_;
  int numero_ = 0;
  bool demarre_ = false;
  std::thread fil_;
};

}  // namespace melo::bureau
