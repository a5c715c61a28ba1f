#pragma once
// The one table of the audio formats: what a file is, and for each kind what
// reads it and what plays it. Every place of the program that asks what a
// file is asks here (the library's index, the duration and tag readers, the
// bot's check before playing, the Linux player's decoder, the Windows MCI
// player's device type, the help text).
#include <span>
#include <string>
#include <string_view>

namespace melo {

class FichierOctets;
struct TagTitre;

enum class GenreAudio { Inconnu, Mp3, Wav, Midi };

// The decoders of the Linux player program (playback/pulse).
enum class DecodeurAudio { Mpeg, Wav, Midi };

struct FormatAudio {
  GenreAudio genre;
  // The end of a file's name, compared without regard to ASCII case; "" for
  // none (the row of unknown files).
  std::string_view extension;
  // Whether a file's first bytes (kOctetsTete of them, fewer when the file is
  // shorter) say it is of this kind; nullptr: never.
  bool (*contenu)(std::string_view debut);
  // "mm:ss", or "" when there is none to give.
  std::string (*duree)(FichierOctets& f);
  TagTitre (*tag)(FichierOctets& f);
  DecodeurAudio decodeur;
  // The MCI device type that opens it (playback/win32).
  std::string_view typeMci;
  // The format as the help lists it ("" : not listed).
  std::string_view aide;
};

// How many first bytes the decision by content looks at.
inline constexpr size_t kOctetsTete = 4;

// The kind of a file: by its first bytes when they say one, else by the end
// of `nom`, else Inconnu. A caller that does not read the file gives no
// bytes ("") and a caller with no name gives "": the kind then comes from
// what was given.
GenreAudio GenreDe(std::string_view debut, std::string_view nom);

// The row of a kind (Inconnu has one: such a file is read and played as MPEG
// audio).
const FormatAudio& Format(GenreAudio genre);

// Every row, the listed formats in the order of the help text, Inconnu last.
std::span<const FormatAudio> FormatsAudio();

// The listed formats as the help text says them: "\".mp3\", \".wav\" et \".mid\"".
std::string TexteAideFormats();

}  // namespace melo
