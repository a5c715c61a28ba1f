#pragma once
// One title turned into float samples, block by block, on the player's
// decoding thread.
#include <cstddef>
#include <filesystem>
#include <memory>

namespace melo {

class Decodeur {
 public:
  virtual ~Decodeur() = default;
  // Interleaved frames into `trames` (room for `nombre` frames of `canaux`
  // samples); 0 at the end of the title.
  virtual size_t Lit(float* trames, size_t nombre) = 0;

  int frequence = 0;
  int canaux = 0;
};

// Each throws ErreurLecteur, with the reason, for a file it cannot decode.
std::unique_ptr<Decodeur> OuvreWav(const std::filesystem::path& chemin);
std::unique_ptr<Decodeur> OuvreMp3(const std::filesystem::path& chemin);

}  // namespace melo
