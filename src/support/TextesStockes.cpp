/*
 * Holds the built-in pass phrase, assembled from a table of character codes at each call. It also
 * picks between that phrase and the ini setting, and holds two hex constants encrypted with the
 * built-in phrase.
 */
#include "support/TextesStockes.h"

#include "app/Profil.h"

namespace melo {

std::string PhraseCleIntegree() {
  static constexpr unsigned char kCodes[20] = {107, 80, 55, 35, 118, 81, 50, 109, 33, 76,
                                               114, 57, 36, 122, 84, 52, 119, 78, 56, 101};
  std::string phrase;
  for (unsigned char c : kCodes) phrase += static_cast<char>(c);
  return phrase;
}

std::string PhraseCleEnVigueur(const std::filesystem::path& fichierIni) {
  std::string phrase = LitIni("Parametres", "PhraseCle", fichierIni);
  // An empty value read from the ini falls back to the built-in phrase.
  return phrase.empty() ? PhraseCleIntegree() : phrase;
}

// Made with the built-in phrase; always read with it, whatever the setting.
const char* const kPrefixeVersionHex = "482AE0DD5699E6F17C1C5DAB842894BC60DB6147D6E30C88878E3499D7165198";
const char* const kSuffixeVersionHex = "1752D6617808137B4E5D86EC7FAD921800282BD50110C0BDF2475696F812AD17";

}  // namespace melo
