/*
 * Writes event lines, each stamped with the time since construction, to a file or standard output
 * under one mutex, flushing each line.
 */
#include "host/Journal.h"

#include "scenario/Journal.h"
#include "support/Texte.h"

namespace melo::hote {

Journal::~Journal() {
  // Standard output is never closed; only a file this object opened is.
  if (proprietaire_ && f_) std::fclose(f_);
}

bool Journal::Ouvre(const std::string& chemin) {
  std::lock_guard<std::mutex> l(m_);
  if (chemin.empty()) return true;
  if (chemin == "-") {
    f_ = stdout;
    return true;
  }
#ifdef _WIN32
  // A UTF-8 name whatever the code page; LF line ends as on Linux.
  f_ = _wfopen(CheminFs(chemin).c_str(), L"wb");
#else
  f_ = std::fopen(chemin.c_str(), "w");
#endif
  // Ownership is taken only when the open succeeded.
  proprietaire_ = f_ != nullptr;
  return f_ != nullptr;
}

void Journal::Ecrit(const std::string& evenement) {
  std::lock_guard<std::mutex> l(m_);
  if (!f_) return;
  const auto t = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut_);
  std::fprintf(f_, "%s%s\n", scenario::Horodatage(t.count()).c_str(), evenement.c_str());
  std::fflush(f_);
}

void Journal::Vide() {
  std::lock_guard<std::mutex> l(m_);
  if (f_) std::fflush(f_);
}

}  // namespace melo::hote
