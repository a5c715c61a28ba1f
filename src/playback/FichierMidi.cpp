/*
 * Checks the chunk layout of a Standard MIDI File, reading its big-endian lengths and counts with
 * Grand32 and Grand16.
 */
#include "playback/FichierMidi.h"

#include <cstdint>

namespace melo {

namespace {

uint32_t Grand32(std::string_view o, size_t i) {
  return static_cast<uint32_t>(static_cast<uint8_t>(o[i])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(o[i + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(o[i + 2])) << 8 | static_cast<uint8_t>(o[i + 3]);
}

unsigned Grand16(std::string_view o, size_t i) {
  return static_cast<unsigned>(static_cast<uint8_t>(o[i])) << 8 | static_cast<uint8_t>(o[i + 1]);
}

}  // namespace

bool MidiBienForme(std::string_view o) {
  if (o.size() < 14 || o.substr(0, 4) != "MThd") return false;
  const uint32_t longueurEntete = Grand32(o, 4);
  // o.size() is at least 14 here, so o.size() - 8 cannot wrap; a length of 6 puts the first chunk
  // at offset 14.
  if (longueurEntete < 6 || longueurEntete > o.size() - 8) return false;
  const unsigned format = Grand16(o, 8), pistes = Grand16(o, 10), division = Grand16(o, 12);
  if (format > 2 || pistes == 0 || division == 0) return false;
  size_t i = 8 + longueurEntete;
  unsigned trouvees = 0;
  while (trouvees < pistes) {
    // i never passes o.size(), because each step adds only a length already checked to fit, so
    // these subtractions cannot wrap.
    if (o.size() - i < 8) return false;
    const uint32_t longueur = Grand32(o, i + 4);
    if (longueur > o.size() - i - 8) return false;
    if (o.substr(i, 4) == "MTrk") {
      // Every track closes with its end-of-track event.
      if (longueur < 3 || o.substr(i + 8 + longueur - 3, 3) != std::string_view("\xFF\x2F\x00", 3)) return false;
      ++trouvees;
    }
    // Chunks not named MTrk are skipped but must still fit.
    i += 8 + longueur;
  }
  return true;
}

}  // namespace melo
