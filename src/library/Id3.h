#pragma once
// ID3 tag reader: ID3v2.3 at the start of the file, otherwise ID3v1 in its
// last 128 bytes. Texts come out as the file's bytes (Windows-1252).
#include <string>

namespace melo {

class FichierOctets;

struct TagTitre {
  std::string Titre, Artiste, Album;  // "" when the tag does not give them
};

// Never fails: an unreadable file gives three empty texts.
TagTitre LitTag(const std::string& chemin);
TagTitre LitTag(FichierOctets& f);

}  // namespace melo
