#pragma once
// MPEG audio frame header and the duration estimate of a constant-bit-rate
// file: file size divided by the bit rate of the first header found.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace melo {

class FichierOctets;

// Bit rates in kbit/s: six rows of 14 (MPEG-1 Layer III, II, I, then
// MPEG-2/2.5 Layer III, II, I); index i of row r is entry 14 * r + i - 1.
using Debits = std::array<int16_t, 84>;
constexpr Debits InitDebits() {
  return {32, 40, 48, 56,  64,  80,  96,  112, 128, 160, 192, 224, 256, 320,   // MPEG-1 Layer III
          32, 48, 56, 64,  80,  96,  112, 128, 160, 192, 224, 256, 320, 384,   // MPEG-1 Layer II
          32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448,   // MPEG-1 Layer I
          8,  16, 24, 32,  40,  48,  56,  64,  80,  96,  112, 128, 144, 160,   // MPEG-2/2.5 Layer III
          8,  16, 24, 32,  40,  48,  56,  64,  80,  96,  112, 128, 144, 160,   // MPEG-2/2.5 Layer II
          32, 48, 56, 64,  80,  96,  112, 128, 144, 160, 176, 192, 224, 256};  // MPEG-2/2.5 Layer I
}
inline constexpr Debits TableDebits = InitDebits();

struct InfoEntete {
  bool valide = false;
  int debit = 0;  // kbit/s
};

// Decodes one candidate header (its first 4 bytes); fewer than 4 bytes is not valid.
InfoEntete LitEnteteMpeg(std::string_view entete);

// "mm:ss" (minutes within the hour), by the reader the format table
// (FormatsAudio.h) gives for the file's first bytes: a WAV file's length
// comes from its header ("" when the header is unusable), a MIDI file has
// none (""); any other file is read as MPEG (DureeMpeg).
std::string LitDuree(const std::string& chemin);
std::string LitDuree(FichierOctets& f);

// The MPEG reading: the file's size over the bit rate of the first header
// found; "" when no valid header is found, the file is 1024 bytes or less,
// or it cannot be read.
std::string DureeMpeg(FichierOctets& f);

// Seconds as "mm:ss": the nearest whole second (a half to the even one),
// within the hour.
std::string TexteDuree(double secondes);

}  // namespace melo
