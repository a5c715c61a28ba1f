#include "desktop/Journal.h"

namespace melo::bureau {

Journal::~Journal() {
  if (proprietaire_ && f_) std::fclose(f_);
}

bool Journal::Ouvre(const std::string& chemin) {
  std::lock_guard<std::mutex> l(m_);
  if (chemin.empty()) return true;
  if (chemin == "-") {
    f_ = stdout;
    return true;
  }
  f_ = std::fopen(chemin.c_str(), "w");
  proprietaire_ = f_ != nullptr;
  return f_ != nullptr;
}

void Journal::Ecrit(const std::string& evenement) {
  std::lock_guard<std::mutex> l(m_);
  if (!f_) return;
  const long long t = debut_.elapsed();
  std::fprintf(f_, "[%lld.%03lld] %s\n", t / 1000, t % 1000, evenement.c_str());
  std::fflush(f_);
}

void Journal::Vide() {
  std::lock_guard<std::mutex> l(m_);
  if (f_) std::fflush(f_);
}

}  // namespace melo::bureau
