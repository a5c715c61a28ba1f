#pragma once
// Encrypted stored texts: upper-case hex of a Rijndael ciphertext (256-bit
// block and key). Texts and pass phrases are Windows-1252.
#include <string>

namespace melo {

// "" on any failure.
std::string DechiffreValeur(const std::string& hex, const std::string& phrase);
// "" for the empty text.
std::string ChiffreValeur(const std::string& texte, const std::string& phrase);

}  // namespace melo
