#include "library/InfosTitre.h"

#include <algorithm>

#include "library/FichierOctets.h"
#include "library/FormatsAudio.h"
#include "library/Id3.h"
#include "support/Texte.h"

namespace melo {
namespace {

// A UTF-16 little-endian text read byte by byte starts with "ÿþ": drop the
// byte-order mark and the NUL high bytes (characters below 256 only).
void RepareUtf16(std::string& t) {
  if (t.empty() || t[0] != '\xFF') return;
  t.erase(0, 2);
  t.erase(std::remove(t.begin(), t.end(), '\0'), t.end());
}

void ParDefaut(std::string& t) {
  if (t.empty()) t = texte::A("Non renseigné");
}

}  // namespace

InfosTitre LitInfosTitre(const std::string& chemin) {
  // One opening serves both readers: the tag and the first frame header
  // usually sit in the same first block. The format table gives the readers.
  FichierOctets f(chemin);
  const FormatAudio& format = Format(GenreDe(f.Vue(0, kOctetsTete), ""));
  InfosTitre r;
  r.InfoDuree = format.duree(f);
  TagTitre tag = format.tag(f);
  r.InfoTitre = std::move(tag.Titre);
  r.InfoArtiste = std::move(tag.Artiste);
  r.InfoAlbum = std::move(tag.Album);
  RepareUtf16(r.InfoArtiste);
  RepareUtf16(r.InfoAlbum);
  RepareUtf16(r.InfoTitre);
  ParDefaut(r.InfoAlbum);
  ParDefaut(r.InfoArtiste);
  ParDefaut(r.InfoTitre);
  return r;
}

std::string CoupeAuNul(std::string_view texte) { return std::string(texte.substr(0, texte.find('\0'))); }

void CoupeAuNulEnPlace(std::string& texte) { texte = CoupeAuNul(texte); }

}  // namespace melo
