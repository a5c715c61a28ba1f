#include "chat/LignesChat.h"

namespace melo {

std::string_view DerniereLigneComplete(std::string_view texte) {
  size_t fin = texte.rfind("\r\n");
  if (fin == std::string_view::npos) return {};
  size_t debut = fin == 0 ? std::string_view::npos : texte.rfind("\r\n", fin - 1);
  debut = debut == std::string_view::npos ? 0 : debut + 2;
  return texte.substr(debut, fin - debut);
}

}  // namespace melo
