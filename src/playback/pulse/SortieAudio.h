#pragma once
// Where the samples go: the PulseAudio server when there is one, otherwise a
// silent output that takes as long as the sound would (no sound card, CI).
#include <cstddef>
#include <cstdint>
#include <memory>

namespace melo {

class SortieAudio {
 public:
  virtual ~SortieAudio() = default;
  // Blocks until the frames are taken (about as long as they last).
  virtual void Ecrit(const float* trames, size_t nombre) = 0;
  // Blocks until what was written has been heard.
  virtual void Vide() = 0;

  // PulseAudio if it answers, else the silent output.
  static std::unique_ptr<SortieAudio> Ouvre(int frequence, int canaux);
  static std::unique_ptr<SortieAudio> Muette(int frequence, int canaux);
};

}  // namespace melo
