/*
 * Checks and splits the host part of the list server's definition before any FTP client gets it.
 */
#include "publishing/ClientFtp.h"

#include <cctype>

namespace melo {

bool HoteFtpValide(const std::string& h) {
  if (h.empty()) return false;
  if (h.front() == '[') {
    if (h.size() < 3 || h.back() != ']') return false;
    // Only the text between the brackets is checked, so "[]" fails the size test and "[::1]"
    // passes.
    for (size_t i = 1; i + 1 < h.size(); ++i) {
      unsigned char c = h[i];
      if (!std::isxdigit(c) && c != ':' && c != '.') return false;
    }
    return true;
  }
  for (unsigned char c : h) {
    if (!std::isalnum(c) && c != '-' && c != '.' && c != '_') return false;
  }
  return true;
}

void SepareHotePort(const std::string& texte, std::string& hote, int& port) {
  hote = texte;
  port = ClientFtp::kPortFtp;
  const size_t deuxPoints = hote.rfind(':');
  // "ftp.site.org:2121" splits into that host and 2121, and "[::1]:21" splits too. A bare "::1"
  // has other colons and no brackets, so it is kept whole with port 21.
  if (deuxPoints != std::string::npos && deuxPoints + 1 < hote.size() && hote.size() - deuxPoints <= 6 &&
      hote.find_first_not_of("0123456789", deuxPoints + 1) == std::string::npos &&
      (hote.find(':') == deuxPoints || (hote.front() == '[' && hote[deuxPoints - 1] == ']'))) {
    port = std::stoi(hote.substr(deuxPoints + 1));
    hote.resize(deuxPoints);
  }
}

}  // namespace melo
