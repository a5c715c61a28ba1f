#pragma once
// melorama-sim's side of the windows the console opens: their directives
// played on the models, and the data-directory chooser worked through its
// controls for `choose`.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Melorama.h"
#include "scenario/Directives.h"

namespace melo::sim {

class FenetresScript {
 public:
  // `choix`: the queue of `choose` directives, the chooser taking one each time.
  FenetresScript(Melorama& m, std::filesystem::path dossier, std::deque<std::optional<std::string>>& choix)
      : m_(m), dossier_(std::move(dossier)), choix_(choix) {}

  // Throws ErreurScript when the window is not open or shows no such tile.
  void Joue(const scenario::DansFenetre& d);
  // The chooser: the confirmed folder, or "" when closed without a choice.
  std::string ChoixRepertoire();

 private:
  void Verification(const scenario::DansFenetre& d);
  void Navigateur(const scenario::DansFenetre& d);
  void Editeur(const scenario::DansFenetre& d);
  void Droits(const scenario::DansFenetre& d);
  void Preferences(const scenario::DansFenetre& d);
  void ServeurListes(const scenario::DansFenetre& d);

  Melorama& m_;
  std::filesystem::path dossier_;
  std::deque<std::optional<std::string>>& choix_;
};

}  // namespace melo::sim
