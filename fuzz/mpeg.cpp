// The MPEG header decoder on the input's first bytes, and the duration of a
// file made of the input.
#include "Commun.h"
#include "library/Mpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  InfoEntete e = LitEnteteMpeg(fuzz::Vue(d, n));
  MELO_VERIFIE(!e.valide || (e.debit >= 8 && e.debit <= 448));
  std::string duree = LitDuree(fuzz::EnFichier(fuzz::Vue(d, n)));
  MELO_VERIFIE(duree.empty() || (duree.size() == 5 && duree[2] == ':' && duree < "60:00"));
  return 0;
}
