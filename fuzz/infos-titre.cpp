// The title information of a whole file made of the input.
#include "Commun.h"
#include "library/InfosTitre.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  InfosTitre i = LitInfosTitre(fuzz::EnFichier(fuzz::Vue(d, n)));
  for (const std::string* s : {&i.InfoTitre, &i.InfoArtiste, &i.InfoAlbum}) MELO_VERIFIE(!s->empty());
  MELO_VERIFIE(i.InfoDuree.empty() || i.InfoDuree.size() == 5);
  return 0;
}
