/*
 * Encrypts and decrypts with Rijndael on 32-byte blocks. The GF(2^8) product table and the S-boxes
 * are built once per process, and each object copies the S-boxes. PrepareCle expands a pass phrase
 * into 120 round-key words in w_, and ChiffreBloc or DechiffreBloc run the 14 rounds on one block
 * with them. EncryptData and DecryptData frame the message with its length and call PrepareCle
 * themselves before working block by block, so w_ holds the key of the last call.
 */
#include "support/CRijndael.h"

#include <algorithm>

namespace melo {
namespace {

// Multiplies by 2 modulo the field polynomial: the bit shifted out is folded back as 0x1B, so 0x80
// gives 0x1B and 0x57 gives 0xAE.
uint8_t XTime(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0)); }

// Products in GF(2^8) by the small factors of the column mixing (up to 14),
// computed once: Produits()[b][a] = a * b.
using TableMul = std::array<std::array<uint8_t, 256>, 15>;
const TableMul& Produits() {
  static const TableMul t = [] {
    TableMul r{};
    for (int b = 0; b < 15; ++b)
      for (int a = 0; a < 256; ++a) {
        uint8_t p = 0, x = static_cast<uint8_t>(a);
        // Shift-and-add: each set bit of b adds the current multiple of a, which doubles at every
        // step; for b = 3 the result is a ^ XTime(a).
        for (int k = b; k; k >>= 1, x = XTime(x))
          if (k & 1) p ^= x;
        r[b][a] = p;
      }
    return r;
  }();
  return t;
}

struct SBoites {
  std::array<uint8_t, 256> directe{}, inverse{};
};

// Powers and logarithms of the generator 3 give the multiplicative inverse in
// GF(2^8); the S-box is that inverse through the affine map. The same for
// every object: built once.
const SBoites& LesSBoites() {
  static const SBoites b = [] {
    SBoites sb;
    std::array<uint8_t, 256> puissance{}, logarithme{};
    uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
      puissance[i] = p;
      logarithme[p] = static_cast<uint8_t>(i);
      // Multiplying by 3 (p plus 2p) walks the non-zero elements, so each non-zero byte gets its
      // logarithm.
      p ^= XTime(p);
    }
    for (int x = 0; x < 256; ++x) {
      // Zero has no inverse and is taken as 0; for x = 1 the inverse is puissance[0] = 1.
      const uint8_t inv = x ? puissance[(255 - logarithme[x]) % 255] : 0;
      uint8_t s = inv;
      // The affine map XORs the inverse with its rotations left by 1 to 4 bits, then 0x63: x = 0
      // gives 0x63, x = 1 gives 1^2^4^8^16 = 0x1F, then 0x7C.
      for (int k = 1; k <= 4; ++k) s ^= static_cast<uint8_t>((inv << k) | (inv >> (8 - k)));
      s ^= 0x63;
      sb.directe[x] = s;
      // The inverse table is filled from the direct one, so the two agree for every byte.
      sb.inverse[s] = static_cast<uint8_t>(x);
    }
    return sb;
  }();
  return b;
}

// Row-shift offsets for a 256-bit block.
constexpr int kDecalage[4] = {0, 1, 3, 4};

}  // namespace

CRijndael::CRijndael() { ConstruitTables(); }

void CRijndael::ConstruitTables() {
  sbox_ = LesSBoites().directe;
  sboxInv_ = LesSBoites().inverse;
}

// The key is the first 32 bytes of the phrase, a shorter phrase padded with zeros; words 0 to 7
// are the key itself, four bytes each.
void CRijndael::PrepareCle(const Octets& bytPassword) {
  std::array<uint8_t, 32> cle{};
  std::copy_n(bytPassword.begin(), std::min<size_t>(bytPassword.size(), 32), cle.begin());
  for (int i = 0; i < Nk; ++i)
    for (int j = 0; j < 4; ++j) w_[i][j] = cle[4 * i + j];
  uint8_t rcon = 1;
  // Nb*(Nr+1) = 120 words, eight per round key; each word is the word eight back XOR a transform
  // of the previous one.
  for (int i = Nk; i < Nb * (Nr + 1); ++i) {
    std::array<uint8_t, 4> t = w_[i - 1];
    // At each multiple of 8 the word is rotated, substituted and given the round constant, which
    // doubles (1, 2, 4, ...) through XTime; at i%8 == 4 it is only substituted.
    if (i % Nk == 0) {
      std::rotate(t.begin(), t.begin() + 1, t.end());
      for (uint8_t& b : t) b = sbox_[b];
      t[0] ^= rcon;
      rcon = XTime(rcon);
    } else if (i % Nk == 4) {
      for (uint8_t& b : t) b = sbox_[b];
    }
    for (int j = 0; j < 4; ++j) w_[i][j] = w_[i - Nk][j] ^ t[j];
  }
}

void CRijndael::AjouteCleDeTour(Etat& s, int tour) const {
  // Round key `tour` is words tour*8 to tour*8+7: word c goes into column c, its byte r into row
  // r.
  for (int c = 0; c < Nb; ++c)
    for (int r = 0; r < 4; ++r) s[r][c] ^= w_[tour * Nb + c][r];
}

void CRijndael::Substitue(Etat& s, bool inverse) const {
  const auto& table = inverse ? sboxInv_ : sbox_;
  for (auto& ligne : s)
    for (uint8_t& b : ligne) b = table[b];
}

void CRijndael::DecaleLignes(Etat& s, bool inverse) {
  for (int r = 1; r < 4; ++r) {
    // Rows turn left by their offset; undoing turns left by Nb minus it, so row 2 goes 3 left and
    // back 5 left.
    int n = inverse ? Nb - kDecalage[r] : kDecalage[r];
    std::rotate(s[r].begin(), s[r].begin() + n, s[r].end());
  }
}

void CRijndael::MelangeColonnes(Etat& s, bool inverse) {
  const uint8_t m[4] = {static_cast<uint8_t>(inverse ? 0x0E : 0x02), static_cast<uint8_t>(inverse ? 0x0B : 0x03),
                        static_cast<uint8_t>(inverse ? 0x0D : 0x01), static_cast<uint8_t>(inverse ? 0x09 : 0x01)};
  const TableMul& mul = Produits();
  for (int c = 0; c < Nb; ++c) {
    // The column is copied first, since each new byte reads all four old ones.
    uint8_t a[4] = {s[0][c], s[1][c], s[2][c], s[3][c]};
    for (int r = 0; r < 4; ++r)
      s[r][c] = mul[m[0]][a[r]] ^ mul[m[1]][a[(r + 1) % 4]] ^ mul[m[2]][a[(r + 2) % 4]] ^ mul[m[3]][a[(r + 3) % 4]];
  }
}

CRijndael::Bloc CRijndael::ChiffreBloc(const Bloc& clair) const {
  Etat s;
  // Bytes fill the state column by column: byte i goes to row i%4, column i/4, so byte 5 lands in
  // row 1, column 1.
  for (int i = 0; i < 32; ++i) s[i % 4][i / 4] = clair[i];
  AjouteCleDeTour(s, 0);
  for (int tour = 1; tour <= Nr; ++tour) {
    Substitue(s, false);
    DecaleLignes(s, false);
    // The last round skips the column mixing, and decryption skips its inverse in that same round.
    if (tour != Nr) MelangeColonnes(s, false);
    AjouteCleDeTour(s, tour);
  }
  Bloc out;
  for (int i = 0; i < 32; ++i) out[i] = s[i % 4][i / 4];
  return out;
}

CRijndael::Bloc CRijndael::DechiffreBloc(const Bloc& chiffre) const {
  Etat s;
  for (int i = 0; i < 32; ++i) s[i % 4][i / 4] = chiffre[i];
  // Rounds are undone from 14 down to 1, each one's steps in reverse order, with round key 0 added
  // last.
  for (int tour = Nr; tour >= 1; --tour) {
    AjouteCleDeTour(s, tour);
    if (tour != Nr) MelangeColonnes(s, true);
    DecaleLignes(s, true);
    Substitue(s, true);
  }
  AjouteCleDeTour(s, 0);
  Bloc out;
  for (int i = 0; i < 32; ++i) out[i] = s[i % 4][i / 4];
  return out;
}

CRijndael::Octets CRijndael::EncryptData(const Octets& bytMessage, const Octets& bytPassword) {
  // The cap keeps the framed size inside a positive 32-bit length, the form the four-byte frame
  // stores.
  if (bytMessage.empty() || bytMessage.size() > 0x7FFFFFFF - 35) return {};
  PrepareCle(bytPassword);
  const size_t l = bytMessage.size();
  // Length plus 4, rounded up to 32: 5 bytes give 32, 28 give 32, 29 give 64.
  const size_t total = (l + 4 + 31) / 32 * 32;
  Octets tampon(total, 0);
  for (int k = 0; k < 4; ++k) tampon[k] = static_cast<uint8_t>(l >> (8 * k));
  std::copy(bytMessage.begin(), bytMessage.end(), tampon.begin() + 4);
  Octets sortie(total);
  for (size_t o = 0; o < total; o += 32) {
    Bloc b;
    std::copy_n(tampon.begin() + static_cast<long>(o), 32, b.begin());
    b = ChiffreBloc(b);
    std::copy(b.begin(), b.end(), sortie.begin() + static_cast<long>(o));
  }
  return sortie;
}

CRijndael::Octets CRijndael::DecryptData(const Octets& bytIn, const Octets& bytPassword) {
  if (bytIn.empty() || bytIn.size() % 32 != 0) return {};
  PrepareCle(bytPassword);
  Octets sortie(bytIn.size());
  for (size_t o = 0; o < bytIn.size(); o += 32) {
    Bloc b;
    std::copy_n(bytIn.begin() + static_cast<long>(o), 32, b.begin());
    b = DechiffreBloc(b);
    std::copy(b.begin(), b.end(), sortie.begin() + static_cast<long>(o));
  }
  uint32_t brut = 0;
  for (int k = 0; k < 4; ++k) brut |= static_cast<uint32_t>(sortie[k]) << (8 * k);
  const int32_t l = static_cast<int32_t>(brut);
  // The stored length is read as a signed 32-bit value: a set top bit makes it negative and gives
  // empty, as does any length above the decrypted size minus 4.
  if (l <= 0 || static_cast<size_t>(l) > sortie.size() - 4) return {};
  return Octets(sortie.begin() + 4, sortie.begin() + 4 + l);
}

}  // namespace melo
