#include "support/CryptText.h"

namespace melo {

// Placeholder bodies; the cipher fills them.
std::string DechiffreValeur(const std::string&, const std::string&) { return ""; }
std::string ChiffreValeur(const std::string&, const std::string&) { return ""; }

}  // namespace melo
