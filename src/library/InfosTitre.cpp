#include "library/InfosTitre.h"

namespace melo {

// Placeholder bodies; the tag and header readers fill them.
InfosTitre LitInfosTitre(const std::string&) { return {}; }
std::string CoupeAuNul(std::string_view texte) { return std::string(texte.substr(0, texte.find('\0'))); }

}  // namespace melo
