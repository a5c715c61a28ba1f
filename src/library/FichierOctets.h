#pragma once
// Bounded random-access reads of one file. A missing, unreadable or
// non-regular file (a directory, a pipe) reads as empty; bytes past the real
// end read as nothing, so no read ever trusts a size written in the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace melo {

class FichierOctets {
 public:
  explicit FichierOctets(const std::string& chemin);
  ~FichierOctets();
  FichierOctets(const FichierOctets&) = delete;
  FichierOctets& operator=(const FichierOctets&) = delete;

  bool Ouvert() const { return f_ != nullptr; }
  // Length at opening time; 0 when the file could not be opened.
  int64_t Taille() const { return taille_; }

  // Up to `n` bytes from `pos` (n at most kFenetre), fewer at the end of the
  // file; the view lasts until the next call.
  std::string_view Vue(int64_t pos, size_t n);
  // Up to `n` bytes from `pos`, any n: never more than the file holds.
  std::string Octets(int64_t pos, uint64_t n);

  static constexpr size_t kFenetre = 16384;

 private:
  size_t LitA(int64_t pos, char* dest, size_t n);

  std::FILE* f_ = nullptr;
  int64_t taille_ = 0;
  std::vector<char> fenetre_;
  int64_t debut_ = 0;  // file offset of fenetre_[0]
  size_t lus_ = 0;     // valid bytes in fenetre_
};

}  // namespace melo
