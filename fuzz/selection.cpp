// The selection syntax on the input as typed after "$" (upper-cased as the
// interpreter does).
#include "Commun.h"
#include "chat/Selection.h"
#include "support/Texte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  const std::string c = texte::Majuscules(fuzz::Vue(d, n));
  LectureSelection s = LitSelection(c);
  MELO_VERIFIE(s.tiret >= 0 && static_cast<size_t>(s.tiret) <= c.size());
  MELO_VERIFIE(s.tiret == 0 || c[static_cast<size_t>(s.tiret) - 1] == '-');
  MELO_VERIFIE(!s.lettre || (c[0] >= 'A' && c[0] <= 'Z'));
  return 0;
}
