// The ID3 reader on a file made of the input.
#include "Commun.h"
#include "library/Id3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  TagTitre t = LitTag(fuzz::EnFichier(fuzz::Vue(d, n)));
  // A text is never longer than the file, nor than a frame's bound.
  for (const std::string* s : {&t.Titre, &t.Artiste, &t.Album}) MELO_VERIFIE(s->size() <= n && s->size() <= 4096);
  return 0;
}
