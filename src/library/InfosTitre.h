#pragma once
// Title information: tag texts and duration of one file.
#include <string>
#include <string_view>

namespace melo {

struct InfosTitre {
  std::string InfoTitre, InfoArtiste, InfoAlbum;  // "Non renseigné" when missing
  std::string InfoDuree;                          // "mm:ss" or ""
};

// `chemin`: native path. Never fails: a file that cannot be opened gives
// "Non renseigné" three times and an empty duration.
InfosTitre LitInfosTitre(const std::string& chemin);

// The part of `texte` before its first NUL character.
std::string CoupeAuNul(std::string_view texte);
// The same, replacing `texte` with the result.
void CoupeAuNulEnPlace(std::string& texte);

}  // namespace melo
