#pragma once
// Date and time as text in the system's short formats (the French forms
// dd/mm/yyyy and HH:MM:SS), and the pseudo-random generator of the automatic
// mode, seeded from the clock.
#include <cstdint>
#include <random>
#include <string>

namespace melo {

class HorlogeMurale {
 public:
  virtual ~HorlogeMurale() = default;
  virtual std::string DateCourte() = 0;   // "15/05/2011"
  virtual std::string HeureCourte() = 0;  // "14:30:00"
};

// Uniform draws in [0, 1) in single precision, as the program multiplies them.
class Aleatoire {
 public:
  explicit Aleatoire(uint64_t graineBase = 0) : base_(graineBase), gen_(graineBase) {}
  // Randomize from the clock: the draw sequence depends on the base seed and
  // the clock value, so a run on a virtual clock is reproducible.
  void Reseme(int64_t horlogeMs) { gen_.seed(base_ * 1000003ULL + static_cast<uint64_t>(horlogeMs)); }
  float Tirage() {
    float r = static_cast<float>(gen_() >> 40) / static_cast<float>(1ULL << 24);
    return r < 1.0f ? r : 0.0f;
  }

 private:
  uint64_t base_;
  std::mt19937_64 gen_;
};

}  // namespace melo
