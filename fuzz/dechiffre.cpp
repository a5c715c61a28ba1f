// Hex decoding and decryption of stored values. Input: one byte giving the
// pass phrase's length, the pass phrase, then the stored text. Whatever the
// text, a value encrypted with the phrase decrypts to itself.
#include <algorithm>

#include "Commun.h"
#include "support/CryptText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  if (n == 0) return 0;
  std::string_view reste = fuzz::Vue(d + 1, n - 1);
  const size_t l = std::min<size_t>(d[0] % 64, reste.size());
  const std::string phrase(reste.substr(0, l)), texte(reste.substr(l));
  DechiffreValeur(texte, phrase);
  if (!texte.empty()) MELO_VERIFIE(DechiffreValeur(ChiffreValeur(texte, phrase), phrase) == texte);
  return 0;
}
