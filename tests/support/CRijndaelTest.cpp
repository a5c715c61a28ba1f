// The cipher against published vectors, and against AES to show it is not AES.
#include "support/CRijndael.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/CryptText.h"

namespace melo {
namespace {

using Octets = CRijndael::Octets;

Octets DeHex(const std::string& h) {
  Octets o;
  for (size_t i = 0; i + 1 < h.size(); i += 2) o.push_back(static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return o;
}

std::string EnHex(const uint8_t* p, size_t n) {
  static const char k[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += k[p[i] >> 4];
    s += k[p[i] & 15];
  }
  return s;
}

CRijndael::Bloc EnBloc(const std::string& h) {
  Octets o = DeHex(h);
  CRijndael::Bloc b{};
  std::copy(o.begin(), o.end(), b.begin());
  return b;
}

// Known answer: Brian Gladman's Rijndael vector set for every block and key
// length (plain text from the digits of pi, key from those of e), entry for a
// 256-bit block with a 256-bit key. The same vector is test 21 of Bouncy
// Castle's RijndaelTest (RijndaelEngine(256)).
constexpr const char* kCleKat = "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe";
constexpr const char* kClairKat = "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8";
constexpr const char* kChiffreKat = "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a";

TEST(CRijndael, KnownAnswerBlock256Key256) {
  CRijndael r;
  r.PrepareCle(DeHex(kCleKat));
  CRijndael::Bloc c = r.ChiffreBloc(EnBloc(kClairKat));
  EXPECT_EQ(EnHex(c.data(), 32), kChiffreKat);
  CRijndael::Bloc p = r.DechiffreBloc(c);
  EXPECT_EQ(EnHex(p.data(), 32), kClairKat);
}

// A minimal AES (128-bit block) written from FIPS-197, to show that the
// program's values are not AES ciphertexts.
class AesReference {
 public:
  explicit AesReference(const Octets& cle) {
    uint8_t p = 1, q = 1;
    do {  // S-box from the generator 3 and its inverse
      p = static_cast<uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1B : 0));
      q ^= static_cast<uint8_t>(q << 1);
      q ^= static_cast<uint8_t>(q << 2);
      q ^= static_cast<uint8_t>(q << 4);
      if (q & 0x80) q ^= 0x09;
      uint8_t x = static_cast<uint8_t>(q ^ Rot(q, 1) ^ Rot(q, 2) ^ Rot(q, 3) ^ Rot(q, 4));
      sbox_[p] = x ^ 0x63;
    } while (p != 1);
    sbox_[0] = 0x63;
    const int nk = static_cast<int>(cle.size() / 4);
    nr_ = nk + 6;
    rk_.assign(cle.begin(), cle.end());
    uint8_t rcon = 1;
    for (int i = nk; i < 4 * (nr_ + 1); ++i) {
      uint8_t t[4] = {rk_[4 * i - 4], rk_[4 * i - 3], rk_[4 * i - 2], rk_[4 * i - 1]};
      if (i % nk == 0) {
        uint8_t t0 = t[0];
        t[0] = sbox_[t[1]] ^ rcon;
        t[1] = sbox_[t[2]];
        t[2] = sbox_[t[3]];
        t[3] = sbox_[t0];
        rcon = X2(rcon);
      } else if (nk > 6 && i % nk == 4) {
        for (uint8_t& b : t) b = sbox_[b];
      }
      for (int j = 0; j < 4; ++j) rk_.push_back(rk_[4 * (i - nk) + j] ^ t[j]);
    }
  }
  // One 16-byte block, encrypted in place.
  void Chiffre(uint8_t* s) const {
    Cle(s, 0);
    for (int tour = 1; tour <= nr_; ++tour) {
      for (int i = 0; i < 16; ++i) s[i] = sbox_[s[i]];
      uint8_t t[16];
      for (int i = 0; i < 16; ++i) t[i] = s[(i + 4 * (i % 4)) % 16];
      std::copy(t, t + 16, s);
      if (tour != nr_) {
        for (int c = 0; c < 4; ++c) {
          uint8_t* a = s + 4 * c;
          uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3], e = a0 ^ a1 ^ a2 ^ a3;
          a[0] ^= e ^ X2(a0 ^ a1);
          a[1] ^= e ^ X2(a1 ^ a2);
          a[2] ^= e ^ X2(a2 ^ a3);
          a[3] ^= e ^ X2(a3 ^ a0);
        }
      }
      Cle(s, tour);
    }
  }

 private:
  static uint8_t Rot(uint8_t x, int n) { return static_cast<uint8_t>((x << n) | (x >> (8 - n))); }
  static uint8_t X2(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }
  void Cle(uint8_t* s, int tour) const {
    for (int i = 0; i < 16; ++i) s[i] ^= rk_[16 * tour + i];
  }
  uint8_t sbox_[256] = {};
  std::vector<uint8_t> rk_;
  int nr_ = 0;
};

TEST(CRijndael, DiffereDAes256) {
  // FIPS-197 appendix C.3 (AES-256) proves the reference itself.
  Octets cleFips = DeHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  Octets bloc = DeHex("00112233445566778899aabbccddeeff");
  AesReference(cleFips).Chiffre(bloc.data());
  ASSERT_EQ(EnHex(bloc.data(), 16), "8ea2b7ca516745bfeafc49904b496089");

  // Same key, same 32 bytes: AES-256 on the two halves gives other bytes.
  AesReference aes(DeHex(kCleKat));
  Octets clair = DeHex(kClairKat);
  aes.Chiffre(clair.data());
  aes.Chiffre(clair.data() + 16);
  EXPECT_EQ(EnHex(clair.data(), 16), "1a6e6c2c662e7da6501ffb62bc9e93f3");  // Gladman, 128-bit block
  EXPECT_NE(EnHex(clair.data(), 32), kChiffreKat);

  // And a stored value is not the AES encryption of its frame.
  const std::string phrase = "vingt caracteres ok!";
  Octets trame(32, 0);
  const std::string texte = "Melorama";
  trame[0] = static_cast<uint8_t>(texte.size());
  std::copy(texte.begin(), texte.end(), trame.begin() + 4);
  Octets cle(phrase.begin(), phrase.end());
  cle.resize(32, 0);
  AesReference aesValeur(cle);
  aesValeur.Chiffre(trame.data());
  aesValeur.Chiffre(trame.data() + 16);
  std::string hexAes = EnHex(trame.data(), 32);
  for (char& c : hexAes) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string valeur = ChiffreValeur(texte, phrase);
  ASSERT_EQ(valeur.size(), 64u);
  EXPECT_NE(valeur, hexAes);
}

}  // namespace
}  // namespace melo
