/*
 * Serves bounded reads of one file through a single cached window of kFenetre bytes. The
 * constructor takes the size before opening, so LitA, the one reader, clamps every read to that
 * size. The size check keeps the long offset it seeks with in range. Vue reuses the window when it
 * covers the request and otherwise refills it from pos. Octets copies from Vue for short ranges
 * and reads longer ones straight into its string.
 */
#include "library/FichierOctets.h"

#include "support/Texte.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

namespace melo {

FichierOctets::FichierOctets(const std::string& chemin) {
  std::error_code ec;
  // file_size refuses directories and special files, which fopen would accept
  // (a directory) or block on (a pipe).
  uintmax_t t = std::filesystem::file_size(CheminFs(chemin), ec);
  if (ec || t > static_cast<uintmax_t>(LONG_MAX)) return;
#ifdef _WIN32
  f_ = _wfopen(CheminFs(chemin).c_str(), L"rb");  // the narrow fopen takes the system's code page
#else
  f_ = std::fopen(chemin.c_str(), "rb");
#endif
  if (!f_) return;
  std::setvbuf(f_, nullptr, _IONBF, 0);  // reads go straight into our window
  taille_ = static_cast<int64_t>(t);
}

FichierOctets::~FichierOctets() {
  if (f_) std::fclose(f_);
}

size_t FichierOctets::LitA(int64_t pos, char* dest, size_t n) {
  if (!f_ || pos < 0 || pos >= taille_ || n == 0) return 0;
  n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), taille_ - pos));
  if (std::fseek(f_, static_cast<long>(pos), SEEK_SET) != 0) return 0;
  return std::fread(dest, 1, n, f_);
}

std::string_view FichierOctets::Vue(int64_t pos, size_t n) {
  n = std::min(n, kFenetre);
  if (pos < 0 || pos >= taille_) return {};
  bool dedans = pos >= debut_ && pos + static_cast<int64_t>(n) <= debut_ + static_cast<int64_t>(lus_);
  // A window that already reaches the end of the file is kept for any pos inside it: with taille_
  // 100, debut_ 90 and lus_ 10, Vue(95, 20) is not inside but returns the 5 bytes left without a
  // reread.
  bool finDeFenetre = pos >= debut_ && debut_ + static_cast<int64_t>(lus_) >= taille_;
  if (!dedans && !(finDeFenetre && lus_ > 0)) {
    fenetre_.resize(kFenetre);
    debut_ = pos;
    lus_ = LitA(pos, fenetre_.data(), kFenetre);
  }
  size_t depart = static_cast<size_t>(pos - debut_);
  if (depart >= lus_) return {};
  return std::string_view(fenetre_.data() + depart, std::min(n, lus_ - depart));
}

std::string FichierOctets::Octets(int64_t pos, uint64_t n) {
  if (pos < 0 || pos >= taille_) return {};
  uint64_t reste = static_cast<uint64_t>(taille_ - pos);
  n = std::min(n, reste);
  if (n <= kFenetre) return std::string(Vue(pos, static_cast<size_t>(n)));
  std::string s(static_cast<size_t>(n), '\0');
  s.resize(LitA(pos, s.data(), s.size()));
  return s;
}

}  // namespace melo
