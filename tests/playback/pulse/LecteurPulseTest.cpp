// The player inside melorama-lecteur, in real time on its silent output (no
// sound card needed), with short generated titles: what the bot relies on.
// Run by scripts/test.d/20-player.sh (real time does not mix with a busy ctest).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "playback/pulse/Decodeur.h"
#include "playback/pulse/LecteurPulse.h"

namespace melo::test {
namespace {

using fixtures::Gamme;
using Horloge = std::chrono::steady_clock;

// Sample rate of the generated titles; Secondes assumes mono, so 22050 samples make 1.0 s.
constexpr int kFrequence = 22050;

double Secondes(const std::vector<int16_t>& pcm) { return static_cast<double>(pcm.size()) / kFrequence; }

// Waits until `fini` holds or `ms` have passed; the time taken in seconds.
double Attend(int ms, const std::function<bool()>& fini) {
  const auto debut = Horloge::now();
  while (Horloge::now() - debut < std::chrono::milliseconds(ms) && !(fini && fini())) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// Little-endian, lowest byte first: Ajoute32(s, 36) appends the bytes 36, 0, 0, 0.
void Ajoute32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}
void Ajoute16(std::string& s, uint16_t v) {
  s += static_cast<char>(v);
  s += static_cast<char>(v >> 8);
}

// A PCM WAV of `octetsDonnees` bytes of a ramp; `annonce` is the data size
// the header claims (the real one when 0).
std::string Wav(int bits, int canaux, int frequence, uint32_t octetsDonnees, uint32_t annonce = 0) {
  const uint16_t bloc = static_cast<uint16_t>(canaux * bits / 8);
  std::string w = "RIFF";
  Ajoute32(w, 36 + octetsDonnees);
  w += "WAVEfmt ";
  Ajoute32(w, 16);
  Ajoute16(w, 1);
  Ajoute16(w, static_cast<uint16_t>(canaux));
  Ajoute32(w, static_cast<uint32_t>(frequence));
  Ajoute32(w, static_cast<uint32_t>(frequence) * bloc);
  Ajoute16(w, bloc);
  Ajoute16(w, static_cast<uint16_t>(bits));
  w += "LIST";  // a chunk to skip, as editors write
  Ajoute32(w, 3);
  w += "abc";
  w += '\0';  // its pad byte
  w += "data";
  Ajoute32(w, annonce ? annonce : octetsDonnees);
  // A ramp of bytes (i * 37 mod 256) whose samples reach high magnitudes in every sample format.
  for (uint32_t i = 0; i < octetsDonnees; ++i) w += static_cast<char>(i * 37);
  return w;
}

// Frames expected are the data bytes divided by the block size, rounded down. For example, 8001
// bytes of 8-bit stereo make 4000 frames, and 32000 * 6 + 3 bytes of 24-bit stereo make 32000.
// When the header claims more data than exists, the bytes actually present decide.
TEST(DecodeurWav, EveryCommonPcmKindGivesAllItsFrames) {
  struct Cas {
    int bits, canaux, frequence;
    uint32_t octets, annonce;
    size_t trames;
  };
  const Cas cas[] = {
      {8, 1, 11025, 11025 * 2 + 1, 0, 11025 * 2 + 1},  // odd data size
      {8, 2, 8000, 8001, 0, 4000},                     // half a frame at the end
      {16, 1, 44100, 44100, 0, 22050},
      {16, 2, 48000, 48000 * 4, 0, 48000},
      {24, 2, 32000, 32000 * 6 + 3, 0, 32000},
      {32, 1, 22050, 22050 * 4, 0, 22050},
      {16, 1, 22050, 1000, 0xFFFFFFFF, 500},           // a stream's size: what is there
      {16, 1, 22050, 1000, 5000000, 500},              // claims more than the file has
  };
  fixtures::DossierTemp d("decodeur_wav");
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.canaux << " ch, " << c.frequence << " Hz, "
                                    << c.octets << " bytes");
    fixtures::EcritFichier(d / "t.wav", Wav(c.bits, c.canaux, c.frequence, c.octets, c.annonce));
    auto dec = OuvreWav(d / "t.wav");
    EXPECT_EQ(dec->frequence, c.frequence);
    EXPECT_EQ(dec->canaux, c.canaux);
    std::vector<float> t(1024 * static_cast<size_t>(c.canaux));
    size_t total = 0;
    float extreme = 0;
    // Lit returns frames and fills n * canaux floats; a return of 0 ends the title.
    for (size_t n; (n = dec->Lit(t.data(), 1024)) > 0; total += n) {
      for (size_t i = 0; i < n * static_cast<size_t>(c.canaux); ++i) extreme = std::max(extreme, std::abs(t[i]));
    }
    EXPECT_EQ(total, c.trames);
    // Samples must stay within [-1, 1], yet the ramp must exceed 0.5, so a wrong scale for the
    // sample size fails either bound.
    EXPECT_LE(extreme, 1.0f);
    EXPECT_GT(extreme, 0.5f);
  }
}

TEST(DecodeurWav, RefusesWhatItCannotPlay) {
  // The WAV with empty data loses its last 8 bytes, the data chunk's tag and size, so no data
  // chunk is left.
  std::string sansDonnees = Wav(16, 1, 22050, 0);
  sansDonnees.resize(sansDonnees.size() - 8);
  std::string adpcm = Wav(16, 1, 22050, 100);
  // Offset 20 is the low byte of the format code (after 12 bytes of RIFF header, "fmt " and its
  // size); 2 replaces PCM.
  adpcm[20] = 2;
  std::string zeroCanal = Wav(16, 1, 22050, 100);
  // Offset 22 is the low byte of the channel count.
  zeroCanal[22] = 0;
  const std::pair<const char*, std::string> cas[] = {
      {"not RIFF", "RIFX" + Wav(16, 1, 22050, 100).substr(4)},
      {"truncated header", Wav(16, 1, 22050, 100).substr(0, 30)},
      {"no data chunk", sansDonnees},
      {"ADPCM", adpcm},
      {"no channel", zeroCanal},
  };
  fixtures::DossierTemp d("decodeur_wav_mauvais");
  for (const auto& [nom, octets] : cas) {
    fixtures::EcritFichier(d / "t.wav", octets);
    EXPECT_THROW(OuvreWav(d / "t.wav"), ErreurLecteur) << nom;
  }
}

// The titles are generated once per suite; each test gets a fresh LecteurPulse.
class Lecteur : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dossier_ = new fixtures::DossierTemp("lecteur_pulse");
    const auto wav = fixtures::Synthetise(Gamme(1.5), kFrequence);
    const auto mp3 = fixtures::Synthetise(Gamme(2.0), kFrequence);
    fixtures::EcritFichier(Chemin("court.wav"), fixtures::FichierWav(wav, kFrequence));
    fixtures::EcritFichier(Chemin("court.mp3"), fixtures::FichierMp3(mp3, kFrequence, "Court", "Banc", "Essais"));
    fixtures::EcritFichier(Chemin("court.mid"), fixtures::FichierMidi(Gamme(2.5)));
    // 8-bit mono at 11 kHz with an odd data size: was cut after 0.24 s.
    fixtures::EcritFichier(Chemin("petit.wav"), Wav(8, 1, 11025, 11025 + 11025 / 2 + 1));
    titres_ = {{"wav", Chemin("court.wav"), Secondes(wav)},
               {"mp3", Chemin("court.mp3"), Secondes(mp3)},
               // The last note's release comes after the last event.
               {"mid", Chemin("court.mid"), Gamme(2.5).Secondes() + 0.2},
               {"8-bit wav", Chemin("petit.wav"), 1.5}};
  }
  static void TearDownTestSuite() { delete dossier_; }

  static std::string Chemin(const std::string& nom) { return *dossier_ / nom; }

  void SetUp() override { lecteur_ = std::make_unique<LecteurPulse>(LecteurPulse::kSoundFontDefaut, true); }

  // Starts a title as the player program does.
  void Joue(const std::string& chemin) {
    // Auto-start is off, so setting the URL does not start playing; only Play does.
    lecteur_->FixeAutoStart(false);
    lecteur_->FixeURL(chemin);
    lecteur_->Play();
  }

  bool Joue() const { return lecteur_->EtatLecture() == LecteurMedia::kEnLecture; }
  bool Fini() const { return lecteur_->EtatLecture() == LecteurMedia::kTermine; }

  struct Titre {
    const char* format;
    std::string chemin;
    double secondes;
  };
  static inline fixtures::DossierTemp* dossier_ = nullptr;
  static inline std::vector<Titre> titres_;
  std::unique_ptr<LecteurPulse> lecteur_;
};

TEST_F(Lecteur, EachFormatPlaysWholeInRealTime) {
  for (const Titre& t : titres_) {
    SCOPED_TRACE(t.format);
    const auto debut = Horloge::now();
    Joue(t.chemin);
    Attend(1000, [&] { return Joue(); });
    ASSERT_TRUE(Joue());
    Attend(1100, {});
    EXPECT_EQ(lecteur_->PositionCourante(), "00:01");
    // Waits at most 2 s past the title's length. The total, counted from Play, must land between
    // 0.2 s early and 0.5 s late, and the position is cleared once the title is over.
    Attend(static_cast<int>(t.secondes * 1000) + 2000, [&] { return Fini(); });
    const double fin = std::chrono::duration<double>(Horloge::now() - debut).count();
    EXPECT_TRUE(Fini());
    EXPECT_GE(fin, t.secondes - 0.2);
    EXPECT_LE(fin, t.secondes + 0.5);
    EXPECT_EQ(lecteur_->PositionCourante(), "");
  }
}

TEST_F(Lecteur, StopIsAtOnceAndEndsNothing) {
  for (const Titre& t : titres_) {
    SCOPED_TRACE(t.format);
    Joue(t.chemin);
    Attend(1000, [&] { return Joue(); });
    const auto debut = Horloge::now();
    lecteur_->Stop();
    // Stop must return within 300 ms, leave the player stopped (not over) and clear the position.
    EXPECT_LT(Horloge::now() - debut, std::chrono::milliseconds(300));
    EXPECT_EQ(lecteur_->EtatLecture(), LecteurPulse::kArrete);
    EXPECT_EQ(lecteur_->PositionCourante(), "");
  }
}

TEST_F(Lecteur, AutoStartAndVolume) {
  lecteur_->FixeAutoStart(true);
  lecteur_->FixeURL(titres_[0].chemin);
  Attend(1000, [&] { return Joue(); });
  EXPECT_TRUE(Joue());
  // An empty URL stops playing, and Play then has nothing to open and throws.
  lecteur_->FixeURL("");
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurPulse::kArrete);
  EXPECT_THROW(lecteur_->Play(), ErreurLecteur);
  // The volume reads back clamped to 0 to 100.
  const std::pair<int, int> cas[] = {{0, 0}, {-10, 0}, {37, 37}, {105, 100}};
  for (auto [demande, lu] : cas) {
    lecteur_->FixeVolume(demande);
    EXPECT_EQ(lecteur_->Volume(), lu) << demande;
  }
}

TEST_F(Lecteur, BadTitlesFailAtOnceAndTheNextOnePlays) {
  const std::string midi = fixtures::FichierMidi(Gamme(1.0));
  std::string bruit(20000, '\0');
  for (size_t i = 0; i < bruit.size(); ++i) bruit[i] = static_cast<char>(i * 7919 % 251);
  struct Cas {
    const char* nom;
    std::string fichier, octets;
  };
  // An empty byte string writes no file, so "missing file" is really absent. Each bad title must
  // throw within a second, and the same player must then play court.wav.
  const std::vector<Cas> cas = {
      {"missing file", "absent.mp3", ""},
      {"noise named .mp3", "abime.mp3", bruit},
      {"truncated WAV", "coupe.wav", Wav(16, 1, 22050, 100).substr(0, 30)},
      {"MIDI with a bad chunk", "abime.mid", "MThd" + std::string(4, '\0') + "xx"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    if (!c.octets.empty()) fixtures::EcritFichier(Chemin(c.fichier), c.octets);
    const auto debut = Horloge::now();
    EXPECT_THROW(Joue(Chemin(c.fichier)), ErreurLecteur);
    EXPECT_LT(Horloge::now() - debut, std::chrono::milliseconds(1000));
    Joue(titres_[0].chemin);
    Attend(1000, [&] { return Joue(); });
    EXPECT_TRUE(Joue());
    lecteur_->Stop();
  }
  // A WAV file named .mp3 still plays: the content decides.
  fixtures::EcritFichier(Chemin("renomme.mp3"), Wav(16, 1, 22050, 22050));
  Joue(Chemin("renomme.mp3"));
  Attend(1000, [&] { return Joue(); });
  EXPECT_TRUE(Joue());
  lecteur_->Stop();
  // No sound font: MIDI titles fail, the others play.
  LecteurPulse sansFont("/nonexistent/font.sf2", true);
  // The MIDI data is valid; only the sound font is missing.
  fixtures::EcritFichier(Chemin("bon.mid"), midi);
  sansFont.FixeURL(Chemin("bon.mid"));
  EXPECT_THROW(sansFont.Play(), ErreurLecteur);
}

}  // namespace
}  // namespace melo::test
