#include "support/TextesStockes.h"

namespace melo {

// Placeholder values; the cipher's work fills them.
std::string PhraseCleIntegree() { return ""; }
std::string PhraseCleEnVigueur(const std::filesystem::path&) { return PhraseCleIntegree(); }
const char* const kPrefixeVersionHex = "";
const char* const kSuffixeVersionHex = "";

}  // namespace melo
