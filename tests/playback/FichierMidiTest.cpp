// The chunk check that keeps damaged MIDI files away from the synthesiser.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/Musique.h"
#include "playback/FichierMidi.h"

namespace melo::test {
namespace {

// Each case damages a fresh copy of one well-formed file, so a failure points at a single fault.
TEST(FichierMidi, RefusesDamagedChunks) {
  const std::string bon = fixtures::FichierMidi(fixtures::Compose(3, 2));
  ASSERT_TRUE(MidiBienForme(bon));
  struct Cas {
    const char* nom;
    std::function<void(std::string&)> abime;
    bool attendu;
  };
  // Offsets follow the 14-byte MIDI header. Byte 9 is the low byte of the format and byte 11 the
  // low byte of the track count. Byte 14 starts the first chunk and byte 18 is the high byte of
  // its length. Only an unknown chunk with a correct length is expected to pass.
  const std::vector<Cas> cas = {
      {"empty", [](std::string& o) { o.clear(); }, false},
      {"not MIDI", [](std::string& o) { o.replace(0, 4, "RIFF"); }, false},
      {"track cut short", [](std::string& o) { o.resize(o.size() - 10); }, false},
      {"track length past the end", [](std::string& o) { o[18] = '\x7F'; }, false},
      {"no end-of-track event", [](std::string& o) { o[o.size() - 2] = '\x01'; }, false},
      {"track chunk renamed", [](std::string& o) { o.replace(14, 4, "XTrk"); }, false},
      {"format 3", [](std::string& o) { o[9] = 3; }, false},
      {"no track announced", [](std::string& o) { o[11] = 0; }, false},
      {"unknown chunk before the track", [](std::string& o) { o.insert(14, std::string("XFIR\0\0\0\2ab", 10)); }, true},
      {"second track announced, missing", [](std::string& o) { o[11] = 2; }, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::string o = bon;
    c.abime(o);
    EXPECT_EQ(MidiBienForme(o), c.attendu);
  }
}

}  // namespace
}  // namespace melo::test
