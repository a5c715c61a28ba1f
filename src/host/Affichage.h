#pragma once
// What the host layer asks of a front end: draw the windows from the models'
// copies, ask the operator through message boxes, keep the journal. A front
// end decides nothing; it binds its widgets to the controls by name.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Dialogues.h"
#include "app/Fenetre.h"
#include "roomlink/SystemeFenetres.h"

namespace melo::hote {

// A window as the engine's thread saw it; nothing of it refers back.
struct CopieFenetre {
  std::string nom;
  std::string caption;  // Windows-1252
  std::string ancre;    // the window it opens at the corner of; "" centred
  bool visible = false;
  bool dessus = false;
  bool modale = false;
  ValeursControles controles;
  bool operator==(const CopieFenetre&) const = default;
};
CopieFenetre Copie(const Fenetre& f);

class Affichage {
 public:
  virtual ~Affichage() = default;

  // --- Any thread ---
  // Runs f on the windows' thread soon, without waiting: the toolkit's
  // wake-up (a queued call, a posted window message).
  virtual void Poste(std::function<void()> f) = 0;
  virtual void Journalise(const std::string& ligne) = 0;  // UTF-8
  // Writes the journal's EXIT line and ends the process at once.
  [[noreturn]] virtual void Termine(int statut) = 0;

  // --- The windows' thread ---
  // The window shows, or comes to the front when shown, with these values.
  virtual void Montre(const CopieFenetre& c) = 0;
  // A shown window's values changed.
  virtual void Actualise(const CopieFenetre& c) = 0;
  virtual void Cache(const std::string& fenetre) = 0;
  // A modal box; the host waits for its answer. With a script, `script` is
  // the button the operator presses after a moment.
  virtual Reponse Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons,
                          std::optional<Reponse> script) = 0;
};

}  // namespace melo::hote
