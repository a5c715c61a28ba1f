#include "chat/Selection.h"

#include <algorithm>

#include "support/Texte.h"

namespace melo {

LectureSelection LitSelection(std::string_view c) {
  LectureSelection s;
  s.lettre = !c.empty() && c[0] >= 'A' && c[0] <= 'Z';
  size_t g = c.find('-');
  if (g != std::string_view::npos) {
    s.tiret = static_cast<int>(g) + 1;
    s.premier = texte::Entier16(c.substr(1, g > 0 ? g - 1 : 0));
    s.second = texte::Entier16(c.substr(g + 1));
  } else {
    s.numero = texte::Entier16(c.substr(std::min<size_t>(1, c.size()), 3));
  }
  return s;
}

}  // namespace melo
