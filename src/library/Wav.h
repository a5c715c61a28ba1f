#pragma once
// The length of a RIFF/WAVE file, from its header: the size of its sound
// data over its byte rate. The samples themselves are never looked at.
#include <optional>
#include <string>
#include <string_view>

namespace melo {

class FichierOctets;

// The first 12 bytes of a file say RIFF ... WAVE.
bool EstWav(std::string_view debut);

// Seconds of sound; nothing when the header is unusable: no "fmt " chunk of
// at least 16 bytes, a byte rate of 0, no "data" chunk, a file cut within
// them. A data size past the end of the file counts what the file holds.
std::optional<double> SecondesWav(FichierOctets& f);

// The duration reader of the format table's WAV row (every RIFF file):
// "mm:ss" of SecondesWav ("" when the header is unusable); a RIFF file of
// another form than WAVE is read as MPEG (DureeMpeg), as any file not WAV.
std::string DureeWav(FichierOctets& f);

}  // namespace melo
