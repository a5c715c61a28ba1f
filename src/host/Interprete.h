#pragma once
// The one reading of the scenario language's window directives: each becomes
// the operator's gestures on controls by name, through an Operateur. The
// desktop programs hand it their real widgets; melorama-sim hands it the
// models themselves. What happens between two gestures (waiting for the
// engine, for a window) is the caller's.
#include <filesystem>
#include <optional>
#include <string>

#include "host/Operateur.h"
#include "scenario/Directives.h"

namespace melo::hote {

class Attentes {
 public:
  virtual ~Attentes() = default;
  // Returns once the window shows; false when it does not (the directive is
  // refused), or throws when it gave up waiting.
  virtual bool FenetreOuverte(const std::string& fenetre) = 0;
  // Returns once the engine has handled the gestures sent so far.
  virtual void MoteurAJour(const std::string& pour) = 0;
  // Lets the chooser's timer tick once.
  virtual void Tic() = 0;
};

class Interprete {
 public:
  Interprete(Operateur& op, Attentes& attentes) : op_(op), a_(attentes) {}

  void Joue(const scenario::Console& c);
  void Joue(const scenario::DansFenetre& d);
  void Joue(const scenario::ParNom& p);
  // The chooser worked as the operator would: the drive holding `cible`
  // (an answer of `choose`, UTF-8), then the folder list one level at a
  // time, then the button; no answer, a path it cannot reach or a button
  // left disabled closes the window.
  void Choisit(const std::optional<std::string>& cible, const std::filesystem::path& dossier);

 private:
  Operateur& op_;
  Attentes& a_;
};

}  // namespace melo::hote
