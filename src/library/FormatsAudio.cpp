#include "library/FormatsAudio.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "library/Id3.h"
#include "library/Mpeg.h"
#include "library/Wav.h"

namespace melo {
namespace {

bool Commence(std::string_view debut, std::string_view signature) {
  return debut.substr(0, signature.size()) == signature;
}

// An ID3v2 tag, or a frame's 11 sync bits.
bool ContenuMp3(std::string_view d) {
  return Commence(d, "ID3") || (d.size() >= 2 && static_cast<unsigned char>(d[0]) == 0xFF &&
                                (static_cast<unsigned char>(d[1]) & 0xE0) == 0xE0);
}

// Any RIFF file: the player's WAV decoder refuses one that is not of the WAVE
// form, the duration reader reads such a file as MPEG (DureeWav).
bool ContenuWav(std::string_view d) { return Commence(d, "RIFF"); }

bool ContenuMidi(std::string_view d) { return Commence(d, "MThd"); }

// A Standard MIDI File holds no MPEG stream: a sync pattern in it is chance.
std::string SansDuree(FichierOctets&) { return ""; }

char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool FinitPar(std::string_view nom, std::string_view fin) {
  return !fin.empty() && nom.size() >= fin.size() &&
         std::equal(fin.begin(), fin.end(), nom.end() - static_cast<std::ptrdiff_t>(fin.size()),
                    [](char a, char b) { return Minuscule(a) == Minuscule(b); });
}

// The help lists the rows in this order; Inconnu stays last.
constexpr std::array<FormatAudio, 4> kFormats{{
    {GenreAudio::Mp3, ".mp3", ContenuMp3, DureeMpeg, LitTag, DecodeurAudio::Mpeg, "mpegvideo", "\".mp3\""},
    {GenreAudio::Wav, ".wav", ContenuWav, DureeWav, LitTag, DecodeurAudio::Wav, "mpegvideo", "\".wav\""},
    {GenreAudio::Midi, ".mid", ContenuMidi, SansDuree, LitTag, DecodeurAudio::Midi, "sequencer", "\".mid\""},
    // Anything else is read and played as MPEG audio.
    {GenreAudio::Inconnu, "", nullptr, DureeMpeg, LitTag, DecodeurAudio::Mpeg, "mpegvideo", ""},
}};

}  // namespace

GenreAudio GenreDe(std::string_view debut, std::string_view nom) {
  for (const FormatAudio& f : kFormats) {
    if (f.contenu && f.contenu(debut)) return f.genre;
  }
  for (const FormatAudio& f : kFormats) {
    if (FinitPar(nom, f.extension)) return f.genre;
  }
  return GenreAudio::Inconnu;
}

const FormatAudio& Format(GenreAudio genre) {
  for (const FormatAudio& f : kFormats) {
    if (f.genre == genre) return f;
  }
  return kFormats.back();
}

std::span<const FormatAudio> FormatsAudio() { return kFormats; }

std::string TexteAideFormats() {
  std::vector<std::string_view> listes;
  for (const FormatAudio& f : kFormats) {
    if (!f.aide.empty()) listes.push_back(f.aide);
  }
  std::string t;
  for (size_t i = 0; i < listes.size(); ++i) {
    if (i > 0) t += i + 1 == listes.size() ? " et " : ", ";
    t += listes[i];
  }
  return t;
}

}  // namespace melo
