#include "publishing/ClientFtp.h"

#include <cctype>

namespace melo {

bool HoteFtpValide(const std::string& h) {
  if (h.empty()) return false;
  if (h.front() == '[') {
    if (h.size() < 3 || h.back() != ']') return false;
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

}  // namespace melo
