// One chat poll over an arbitrary chat text: the input appears in the room's
// chat (as one or more lines) of a started bot on the generated test library,
// in the simulated room with the simulated player; the poll classifies every
// new line and runs every command, then the bot's timers run for a while.
// The bot is kept from one input to the next (starting one costs more than
// the poll) and replaced after a few hundred inputs, or once it has ended,
// so the state an input meets stays close to a fresh bot's.
#include <memory>

#include "Commun.h"
#include "fixtures/Mp3Factice.h"
#include "sim/Simulateur.h"

namespace {

constexpr int kEntreesParBot = 256;

melo::sim::Simulateur& Bot() {
  static const std::filesystem::path dossier = [] {
    auto p = melo::fuzz::Dossier() / "chat";
    std::filesystem::create_directories(p);
    melo::fixtures::CreeBibliothequeTest(p);
    return p;
  }();
  static std::unique_ptr<melo::sim::Simulateur> s;
  static int entrees = 0;
  if (!s || s->Termine() || ++entrees > kEntreesParBot) {
    s.reset();  // the old bot's timers go before the new one starts
    s = std::make_unique<melo::sim::Simulateur>(dossier, 1);
    s->Execute("start");
    s->Salle().Evenement = nullptr;  // the room's transcript lines cost time and are not looked at
    entrees = 0;
  }
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  sim::Simulateur& s = Bot();
  // An emptied chat and a first line the bot skips, as it does when the
  // line it saw last is gone: the input's lines come after one it has seen.
  s.Execute("clear");
  s.Salle().AjouteLigne("Fuzz  : -");
  s.Execute("wait 0.5");
  s.Salle().AjouteLigne(std::string(fuzz::Vue(d, n)));
  s.Execute("wait 0.5");
  s.Execute("wait 2");  // the player starts what was queued; the list is published later
  if (std::getenv("MELO_FUZZ_TRACE")) std::fprintf(stderr, "%s\n---\n", s.Salle().TexteChat().c_str());
  s.OublieTranscript();  // the kept bot's transcript would grow without end
  if (s.Termine()) return 0;
  const FileAttente& f = s.Bot().file;
  MELO_VERIFIE(f.NbAttente >= 0 && f.NbAttente <= FileAttente::kCapacite);
  return 0;
}
