#pragma once
// The program's stored texts and its built-in pass phrase.
#include <filesystem>
#include <string>

namespace melo {

// The built-in pass phrase (20 characters, built from character codes).
std::string PhraseCleIntegree();
// The pass phrase in force for the operator's encrypted values: the key
// PhraseCle of section Parametres of melorama.ini when present and not empty,
// else the built-in one.
std::string PhraseCleEnVigueur(const std::filesystem::path& fichierIni);
// Hex texts of PrefixeVersion and SuffixeVersion, made with the built-in phrase.
extern const char* const kPrefixeVersionHex;
extern const char* const kSuffixeVersionHex;

}  // namespace melo
