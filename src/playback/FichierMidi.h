#pragma once
// The chunk structure of a Standard MIDI File, checked before a title is
// handed to the synthesiser: a damaged file is refused at once instead of
// playing silence.
#include <string_view>

namespace melo {

// True when the bytes hold a header chunk "MThd" (length 6 at least, format
// 0 to 2, a non-zero track count and division) followed by as many "MTrk"
// chunks as it announces, every chunk lying whole inside the file and every
// track ending with its end-of-track event. Other chunk types are skipped,
// as readers must.
bool MidiBienForme(std::string_view octets);

}  // namespace melo
