#pragma once
// The host layer's heart, shared by every front end: the bot on the engine's
// own thread with its backends, the windows' copies sent to the front end
// when they change, the operator's gestures delivered to the models by
// control name, message boxes and the modal attach form and chooser. Standard
// library only: the toolkit comes in through Affichage and FilMoteur.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Fenetre.h"
#include "host/Affichage.h"
#include "host/FilMoteur.h"
#include "roomlink/SystemeFenetres.h"

namespace melo {
class Melorama;
class LecteurSimule;
}  // namespace melo

namespace melo::hote {

struct Options;

struct OptionsHote {
  std::filesystem::path dossier;  // the program's folder
  uint64_t graine = 0;            // 0: from the clock, so that each run draws differently
  // Titles are heard through the real player; otherwise a silent one plays
  // each for its length (scripts set lengths and failures).
  bool lecteurReel = true;
  // One copy drives the room from one desktop: the others end at start.
  bool termineAutresCopies = true;
  // The demonstration's library, played when the operator has none (--demo).
  std::filesystem::path musiqueDemo{};

  // The program's command line, as every front end gives it to the host.
  static OptionsHote De(const Options& o);
};

// A script run's hooks on the engine's thread; the operator's runs have none.
class CrochetsScript {
 public:
  virtual ~CrochetsScript() = default;
  // The button the script presses in a box with these buttons.
  virtual Reponse ReponseBoite(Boutons boutons) = 0;
  // The chooser just showed: the script's operator works it through the
  // real widgets while the engine waits on it.
  virtual void ChoixOuvert() = 0;
  // The start button's procedure returned.
  virtual void ConnexionTerminee() = 0;
};

class Hote {
 public:
  // `salle`: the room window functions (the real client's, or the
  // demonstration room's); any thread may call them.
  Hote(Affichage& affichage, FilMoteur& fil, SystemeFenetres& salle, OptionsHote options);
  ~Hote();

  // --- The windows' thread ---
  // Ends the other copies, starts the engine's thread and the bot. `console`
  // and `attache`: those windows' handles, for keep-above.
  void Lance(Hwnd console, Hwnd attache);
  // An operator's gesture on a window's control, posted to its model;
  // `fait` (if any) runs on the engine's thread once it is handled and shown.
  void Geste(const std::string& fenetre, melo::Geste g, std::function<void()> fait = {});
  // Ends the engine's thread (at the program's end).
  void Arrete();

  // --- Any thread ---
  // Runs `action` on the engine's thread, then shows what changed; `fait`
  // (if any) runs after, still there. Nothing runs before Lance.
  void Execute(std::function<void(Melorama&)> action, std::function<void()> fait = {});
  // The silent player; touch it only inside Execute.
  LecteurSimule& LecteurScripte();
  // Before Lance: a script drives this run.
  void FixeScript(CrochetsScript* s) { script_ = s; }
  const std::filesystem::path& Dossier() const { return options_.dossier; }

 private:
  class Moteur;
  Affichage& affichage_;
  FilMoteur& fil_;
  SystemeFenetres& salle_;
  OptionsHote options_;
  std::unique_ptr<Moteur> moteur_;  // built, used and destroyed on the engine's thread
  std::atomic<bool> lance_ = false;  // the script's thread asks too
  CrochetsScript* script_ = nullptr;
  friend class Moteur;
};

}  // namespace melo::hote
