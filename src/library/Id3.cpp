#include "library/Id3.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "library/FichierOctets.h"
#include "support/Texte.h"

namespace melo {
namespace {

// No real title, artist or album comes near this; a frame claiming more (up
// to 4 GiB) is cut here, so a tag costs the same small read whatever it says.
constexpr uint64_t kTexteMax = 4096;

// Byte i of v, 0 past its end: a header cut short by the end of the file reads as zeros.
unsigned Octet(std::string_view v, size_t i) { return i < v.size() ? static_cast<unsigned char>(v[i]) : 0u; }

std::string* Champ(TagTitre& t, std::string_view id) {
  if (id == "TIT2") return &t.Titre;
  if (id == "TPE1" || id == "TPE4") return &t.Artiste;
  if (id == "TALB") return &t.Album;
  return nullptr;
}

void LitId3v2(FichierOctets& f, TagTitre& t) {
  std::string_view h = f.Vue(0, 10);
  if (Octet(h, 3) != 3) return;
  const int64_t T =
      (Octet(h, 6) & 127) << 21 | (Octet(h, 7) & 127) << 14 | (Octet(h, 8) & 127) << 7 | (Octet(h, 9) & 127);
  // Past the real end every frame reads empty and the walk changes nothing more.
  for (int64_t p = 10; p < T - 1 && p < f.Taille();) {
    std::string_view e = f.Vue(p, 10);
    char id[4] = {static_cast<char>(Octet(e, 0)), static_cast<char>(Octet(e, 1)), static_cast<char>(Octet(e, 2)),
                  static_cast<char>(Octet(e, 3))};
    uint32_t s = Octet(e, 4) << 24 | Octet(e, 5) << 16 | Octet(e, 6) << 8 | Octet(e, 7);
    p += 10;
    std::string* champ = s > 0 ? Champ(t, std::string_view(id, 4)) : nullptr;
    if (champ) *champ = texte::Trim(f.Octets(p + 1, std::min<uint64_t>(s - 1, kTexteMax)));
    p += s;
  }
}

std::string Texte30(std::string_view v) { return texte::Trim(v.substr(0, v.find('\0'))); }

void LitId3v1(FichierOctets& f, TagTitre& t) {
  if (f.Taille() < 128) return;
  std::string_view b = f.Vue(f.Taille() - 128, 128);
  if (b.size() < 128 || texte::Majuscules(b.substr(0, 3)) != "TAG") return;
  t.Titre = Texte30(b.substr(3, 30));
  t.Artiste = Texte30(b.substr(33, 30));
  t.Album = Texte30(b.substr(63, 30));
}

}  // namespace

TagTitre LitTag(FichierOctets& f) {
  TagTitre t;
  if (f.Vue(0, 3) == "ID3") {
    LitId3v2(f, t);
  } else {
    LitId3v1(f, t);
  }
  return t;
}

TagTitre LitTag(const std::string& chemin) {
  FichierOctets f(chemin);
  return LitTag(f);
}

}  // namespace melo
