// The one table of audio formats: the kind of a file (its first bytes, then
// its name), and what each kind's row gives the callers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/Bibliotheque.h"
#include "library/FormatsAudio.h"

namespace melo {
namespace {

using namespace std::string_literals;

struct CasGenre {
  const char* cas;
  std::string debut;  // the file's first bytes, "" for a caller that reads none
  std::string nom;    // "" for a caller with no name
  GenreAudio attendu;
};

TEST(FormatsAudio, GenreDe) {
  const std::vector<CasGenre> cas = {
      // The content beats the name.
      {"MIDI named .mp3", "MThd", "a.mp3", GenreAudio::Midi},
      {"WAV named .mid", "RIFF\x24\0\0\0WAVE"s, "a.mid", GenreAudio::Wav},
      {"ID3v2 named .wav", "ID3\x03", "a.wav", GenreAudio::Mp3},
      {"MPEG frame named .mid", "\xFF\xFB\x90\x00"s, "a.mid", GenreAudio::Mp3},
      {"a RIFF of another form is taken as WAV", "RIFF\0\0\0\0AVI "s, "a.mp3", GenreAudio::Wav},
      // Content that says nothing: the name decides, in any ASCII case.
      {"by the name only", "", "Blues/a.MID", GenreAudio::Midi},
      {"text named .Wav", "bonjour", "b.Wav", GenreAudio::Wav},
      {"a full path", "", "C:\\musique\\A - Variétés\\x.mP3", GenreAudio::Mp3},
      {"the first bytes only, no name", "MThd", "", GenreAudio::Midi},
      {"cut before the signature ends", "MTh", "x.wav", GenreAudio::Wav},
      // Neither.
      {"nothing at all", "", "", GenreAudio::Inconnu},
      {"another extension", "OggS", "a.ogg", GenreAudio::Inconnu},
      {"no dot", "", "mp3", GenreAudio::Inconnu},
      {"the extension within the name", "", "a.mid.txt", GenreAudio::Inconnu},
      {"a lone FF", "\xFF", "", GenreAudio::Inconnu},
      {"a short RIFF", "RIF", "", GenreAudio::Inconnu},
  };
  for (const CasGenre& c : cas) {
    SCOPED_TRACE(c.cas);
    EXPECT_EQ(GenreDe(c.debut, c.nom), c.attendu);
  }
}

// What each caller reads from the rows, as it was before the table.
TEST(FormatsAudio, Lignes) {
  EXPECT_EQ(Format(GenreAudio::Mp3).typeMci, "mpegvideo");
  EXPECT_EQ(Format(GenreAudio::Wav).typeMci, "mpegvideo");
  EXPECT_EQ(Format(GenreAudio::Midi).typeMci, "sequencer");
  EXPECT_EQ(Format(GenreAudio::Inconnu).typeMci, "mpegvideo");
  EXPECT_EQ(Format(GenreAudio::Mp3).decodeur, DecodeurAudio::Mpeg);
  EXPECT_EQ(Format(GenreAudio::Wav).decodeur, DecodeurAudio::Wav);
  EXPECT_EQ(Format(GenreAudio::Midi).decodeur, DecodeurAudio::Midi);
  EXPECT_EQ(Format(GenreAudio::Inconnu).decodeur, DecodeurAudio::Mpeg);
  EXPECT_EQ(TexteAideFormats(), "\".mp3\", \".wav\" et \".mid\"");
  for (const FormatAudio& f : FormatsAudio()) {
    SCOPED_TRACE(f.extension);
    EXPECT_EQ(&Format(f.genre), &f);
    EXPECT_EQ(EstNomDeTitre("titre" + std::string(f.extension)), f.genre != GenreAudio::Inconnu);
  }
  EXPECT_EQ(FormatsAudio().back().genre, GenreAudio::Inconnu);
}

}  // namespace
}  // namespace melo
