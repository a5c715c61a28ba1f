/*
 * Checks that ChiffreValeur turns a byte string into uppercase hex and that DechiffreValeur gives
 * it back, or "" when the hex cannot be read as a frame. The frame is a 4-byte length, least
 * significant byte first, followed by the text and filled out to whole 32-byte blocks. CRijndael
 * enciphers each block on its own under a key made from the phrase's first 32 bytes. TrameChiffree
 * builds such frames by hand, so a length can disagree with the block count.
 */
#include "support/CryptText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "support/CRijndael.h"
#include "support/Texte.h"

namespace melo {
namespace {

// Twenty bytes once texte::A has put it in Windows-1252, so the key is this phrase followed by
// twelve NUL bytes.
const std::string kPhrase = texte::A("Vingt caractères ici");

// Upper-case digits, matching what ChiffreValeur emits.
std::string Hex(const CRijndael::Octets& o) {
  static const char k[] = "0123456789ABCDEF";
  std::string s;
  for (uint8_t b : o) {
    s += k[b >> 4];
    s += k[b & 15];
  }
  return s;
}

// A hand-made frame encrypted with the phrase's key.
std::string TrameChiffree(int32_t longueur, size_t taille, const std::string& phrase) {
  CRijndael r;
  r.PrepareCle(CRijndael::Octets(phrase.begin(), phrase.end()));
  CRijndael::Octets sortie;
  for (size_t o = 0; o < taille; o += 32) {
    CRijndael::Bloc b{};
    if (o == 0)
      for (int k = 0; k < 4; ++k) b[k] = static_cast<uint8_t>(static_cast<uint32_t>(longueur) >> (8 * k));
    std::fill(b.begin() + (o == 0 ? 4 : 0), b.end(), 'x');
    CRijndael::Bloc c = r.ChiffreBloc(b);
    sortie.insert(sortie.end(), c.begin(), c.end());
  }
  return Hex(sortie);
}

// The digit count is 64 × ceil((n + 4) / 32). For 28 bytes, 28 + 4 = 32 is one block, or 64
// digits. For 29, 33 bytes take two blocks, or 128 digits. For 125, 129 bytes take five blocks, or
// 320 digits.
TEST(CryptText, TailleDuTexteChiffre) {
  struct Cas {
    size_t octets;
    size_t chiffres;
  } cas[] = {{1, 64}, {28, 64}, {29, 128}, {60, 128}, {61, 192}, {92, 192}, {124, 256}, {125, 320}};
  for (const Cas& c : cas) {
    const std::string t(c.octets, 'a');
    const std::string hex = ChiffreValeur(t, kPhrase);
    EXPECT_EQ(hex.size(), c.chiffres) << c.octets;
    EXPECT_EQ(DechiffreValeur(hex, kPhrase), t) << c.octets;
  }
}

// Covers NUL bytes, all 256 byte values, a 1000-byte text, and phrases from empty to longer than
// 32 bytes. The hex is always upper case.
TEST(CryptText, AllerRetour) {
  std::string tous;  // every byte of the code page, NUL included
  for (int b = 0; b < 256; ++b) tous += static_cast<char>(b);
  const std::string textes[] = {"x", texte::A("Melorama répond à « l'hôte » — 5 €"), tous, std::string(3, '\0'),
                                std::string(1000, 'z')};
  const std::string phrases[] = {kPhrase, "", "p", std::string(40, 'k'), texte::A("clé")};
  for (const std::string& p : phrases) {
    for (const std::string& t : textes) {
      const std::string hex = ChiffreValeur(t, p);
      EXPECT_EQ(DechiffreValeur(hex, p), t) << texte::VersUtf8(t);
      EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));
    }
  }
}

TEST(CryptText, MinusculesLuesCommeMajuscules) {
  std::string hex = ChiffreValeur("minuscules", kPhrase);
  std::string bas = hex;
  for (char& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_NE(bas, hex);
  EXPECT_EQ(DechiffreValeur(bas, kPhrase), "minuscules");
}

// Short texts give one block, so digit 62 is the high digit of the last byte. The search stops at
// the first ciphertext where that digit is '0', removes it, and expects the 63-digit string to
// decode. A single digit at the end is read as a whole byte.
TEST(CryptText, DernierChiffreSeulLuSeul) {
  // A ciphertext whose last byte is below 16 may drop that byte's leading "0".
  for (int i = 0; i < 200; ++i) {
    const std::string t = "t" + std::to_string(i);
    const std::string hex = ChiffreValeur(t, kPhrase);
    if (hex[62] != '0') continue;
    EXPECT_EQ(DechiffreValeur(hex.substr(0, 62) + hex.substr(63), kPhrase), t);
    return;
  }
  FAIL() << "no ciphertext ending with a byte below 16";
}

// A frame is refused when its length does not fill the final block. 0 and -1 are refused, and so
// is 29 in one block, since it needs 33 bytes. 61 in two blocks is refused because 65 bytes need
// three. The exact fits, 28 and 60, decode. Hex of 62 or 96 digits is refused too, unlike the 63
// digits above.
TEST(CryptText, EchecsDonnentLeTexteVide) {
  const std::string bon = ChiffreValeur("bonjour", kPhrase);
  struct Cas {
    const char* nom;
    std::string hex;
  } cas[] = {
      {"empty", ""},
      {"62 digits", bon.substr(0, 62)},
      {"96 digits", bon + bon.substr(0, 32)},
      {"not hex", bon.substr(0, 63) + "G"},
      {"blank inside", bon.substr(0, 10) + " " + bon.substr(11)},
      {"length 0", TrameChiffree(0, 32, kPhrase)},
      {"length 29 in one block", TrameChiffree(29, 32, kPhrase)},
      {"negative length", TrameChiffree(-1, 32, kPhrase)},
      {"length 61 in two blocks", TrameChiffree(61, 64, kPhrase)},
  };
  for (const Cas& c : cas) EXPECT_EQ(DechiffreValeur(c.hex, kPhrase), "") << c.nom;
  EXPECT_EQ(DechiffreValeur(TrameChiffree(28, 32, kPhrase), kPhrase), std::string(28, 'x'));
  EXPECT_EQ(DechiffreValeur(TrameChiffree(60, 64, kPhrase), kPhrase), std::string(60, 'x'));
  EXPECT_EQ(ChiffreValeur("", kPhrase), "");
}

TEST(CryptText, AutrePhraseNeRendPasLeTexte) {
  const std::string hex = ChiffreValeur("secret", kPhrase);
  EXPECT_NE(DechiffreValeur(hex, "autre phrase"), "secret");
}

// Only the first 32 bytes of the phrase matter, and a shorter phrase is padded with NULs. That is
// why "court" matches "court" plus 27 NULs, and the empty phrase matches 32 NULs.
TEST(CryptText, CleFaiteDes32PremiersOctets) {
  const std::string base(32, 'q');
  EXPECT_EQ(ChiffreValeur("t", base + "A"), ChiffreValeur("t", base + "BCD"));
  EXPECT_EQ(ChiffreValeur("t", "court"), ChiffreValeur("t", std::string("court") + std::string(27, '\0')));
  EXPECT_EQ(ChiffreValeur("t", ""), ChiffreValeur("t", std::string(32, '\0')));
  EXPECT_NE(ChiffreValeur("t", base), ChiffreValeur("t", std::string(31, 'q') + "r"));
}

// 28 'a' plus the 4-byte length fill exactly the first block, so each run of 32 'b' sits in its
// own block. Equal hex halves show there is no chaining between blocks.
TEST(CryptText, SansChainage) {
  // Two equal blocks of the frame give two equal ciphertext blocks.
  const std::string t = std::string(28, 'a') + std::string(32, 'b') + std::string(32, 'b');
  const std::string hex = ChiffreValeur(t, kPhrase);
  ASSERT_EQ(hex.size(), 192u);
  EXPECT_EQ(hex.substr(64, 64), hex.substr(128, 64));
}

}  // namespace
}  // namespace melo
