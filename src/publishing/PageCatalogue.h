#pragma once
// The catalogue page published beside the list file: one self-contained
// UTF-8 HTML file, the whole list in plain HTML (readable with scripts off),
// a small inline script adding the search box and the copy buttons.
#include <string>
#include <string_view>
#include <vector>

namespace melo {

// Texts in Windows-1252, as the engine holds them; they come from tags and
// file names, so every one of them is escaped on its way into the page.
struct LigneCatalogue {
  std::string code;  // as users type it: "$A01"
  std::string titre, artiste, album, fichier;
};

struct RepertoireCatalogue {
  char lettre = 0;  // the first character of the codes
  std::string nom;
  std::vector<LigneCatalogue> titres;
};

struct EnteteCatalogue {
  std::string pseudo, date, heure;
};

std::string PageCatalogue(const EnteteCatalogue& entete, const std::vector<RepertoireCatalogue>& repertoires);

// One row of the page, with its line end.
std::string LigneHtml(const LigneCatalogue& ligne);

// A Windows-1252 text as UTF-8, safe in HTML text and in a quoted attribute:
// & < > " ' as references, control characters and the code page's unassigned
// bytes as a blank.
std::string EchappeHtml(std::string_view ansi);

}  // namespace melo
