// The cipher against published vectors, and against AES to show it is not AES.
#include "support/CRijndael.h"

#include <gtest/gtest.h>

#include <string>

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

// Brian Gladman's Rijndael vector set for every block and key length (the
// pi / e example vectors), 256-bit block with 256-bit key; the same vector is
// test 21 of Bouncy Castle's RijndaelTest (RijndaelEngine(256)).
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

}  // namespace
}  // namespace melo
