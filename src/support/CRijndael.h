#pragma once
// Rijndael with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds),
// the form of the algorithm in its authors' AES proposal. Not AES-256, whose
// block is 128 bits. Each 32-byte block is encrypted on its own (no chaining).
#include <array>
#include <cstdint>
#include <vector>

namespace melo {

class CRijndael {
 public:
  using Octets = std::vector<uint8_t>;
  using Bloc = std::array<uint8_t, 32>;

  CRijndael();

  // Ciphertext of the framed message (4-byte little-endian length, the
  // message, zeros up to a multiple of 32). Empty when the message is empty.
  Octets EncryptData(const Octets& bytMessage, const Octets& bytPassword);
  // The message bytes; empty when the input is empty, not a multiple of 32
  // bytes, or its frame's length is not between 1 and the size minus 4.
  Octets DecryptData(const Octets& bytIn, const Octets& bytPassword);

  // One block with a 32-byte key; exposed for known-answer checks.
  void PrepareCle(const Octets& bytPassword);
  Bloc ChiffreBloc(const Bloc& clair) const;
  Bloc DechiffreBloc(const Bloc& chiffre) const;

 private:
  static constexpr int Nb = 8, Nk = 8, Nr = 14;
  using Etat = std::array<std::array<uint8_t, Nb>, 4>;  // [row][column]

  std::array<uint8_t, 256> sbox_{}, sboxInv_{};
  std::array<std::array<uint8_t, 4>, Nb*(Nr + 1)> w_{};  // expanded key words

  void ConstruitTables();
  void AjouteCleDeTour(Etat& s, int tour) const;
  static void DecaleLignes(Etat& s, bool inverse);
  static void MelangeColonnes(Etat& s, bool inverse);
  void Substitue(Etat& s, bool inverse) const;
};

}  // namespace melo
