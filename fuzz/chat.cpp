// One chat poll over an arbitrary chat text: the input appears in the room's
// chat (as one or more lines) of a started bot on the generated test library,
// in the simulated room with the simulated player; the poll classifies every
// new line and runs every command, then the bot's timers run for a while.
#include "Commun.h"
#include "fixtures/Mp3Factice.h"
#include "sim/Simulateur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  static const std::filesystem::path dossier = [] {
    auto p = fuzz::Dossier() / "chat";
    std::filesystem::create_directories(p);
    fixtures::CreeBibliothequeTest(p);
    return p;
  }();
  sim::Simulateur s(dossier, 1);
  s.Execute("start");
  s.Salle().AjouteLigne(std::string(fuzz::Vue(d, n)));
  s.Execute("wait 0.5");
  s.Execute("wait 2");  // the player starts what was queued; the list is published later
  if (s.Termine()) return 0;
  const FileAttente& f = s.Bot().file;
  MELO_VERIFIE(f.NbAttente >= 0 && f.NbAttente <= FileAttente::kCapacite);
  return 0;
}
