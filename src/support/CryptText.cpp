/*
 * Turns stored hex texts into plain text and back. Hex digits become ciphertext bytes, and a fresh
 * CRijndael decrypts them with the phrase's bytes as its key; encryption runs the other way,
 * ending in upper-case hex.
 */
#include "support/CryptText.h"

#include "support/CRijndael.h"

namespace melo {
namespace {

using Octets = CRijndael::Octets;

Octets EnOctets(const std::string& t) { return Octets(t.begin(), t.end()); }

int ValeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two digits per byte; a last single digit is read alone. False on a
// character that is not a hex digit.
bool LitHex(const std::string& hex, Octets& out) {
  // An odd count reads the last digit alone: "ABC" gives 0xAB, 0x0C.
  for (size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (size_t k = i; k < hex.size() && k < i + 2; ++k) {
      int d = ValeurHex(hex[k]);
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out.push_back(static_cast<uint8_t>(v));
  }
  return true;
}

std::string EcritHex(const Octets& o) {
  static const char kChiffres[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(o.size() * 2);
  for (uint8_t b : o) {
    hex += kChiffres[b >> 4];
    hex += kChiffres[b & 15];
  }
  return hex;
}

}  // namespace

std::string DechiffreValeur(const std::string& hex, const std::string& phrase) {
  Octets chiffre;
  // Bad hex gives the empty text, as an empty result from DecryptData does.
  if (!LitHex(hex, chiffre)) return "";
  Octets clair = CRijndael().DecryptData(chiffre, EnOctets(phrase));
  return std::string(clair.begin(), clair.end());
}

std::string ChiffreValeur(const std::string& texte, const std::string& phrase) {
  return EcritHex(CRijndael().EncryptData(EnOctets(texte), EnOctets(phrase)));
}

}  // namespace melo
