// The media player on the real backend, in real time, with short generated
// titles: what the player state machine relies on. Run by
// scripts/test.d/20-player.sh (real time does not mix with a busy ctest).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "playback/qt/AttenteEvenements.h"
#include "playback/qt/LecteurQt.h"

namespace melo::test {
namespace {

using fixtures::Gamme;

// Sample rate of the generated titles; Secondes assumes mono, so 22050 samples make 1.0 s.
constexpr int kFrequence = 22050;

double Secondes(const std::vector<int16_t>& pcm) { return static_cast<double>(pcm.size()) / kFrequence; }

class Lecteur : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dossier_ = new fixtures::DossierTemp("lecteur_qt");
    const auto wav = fixtures::Synthetise(Gamme(1.5), kFrequence);
    const auto mp3 = fixtures::Synthetise(Gamme(2.0), kFrequence);
    fixtures::EcritFichier(Chemin("court.wav"), fixtures::FichierWav(wav, kFrequence));
    fixtures::EcritFichier(Chemin("court.mp3"), fixtures::FichierMp3(mp3, kFrequence, "Court", "Banc", "Essais"));
    fixtures::EcritFichier(Chemin("court.mid"), fixtures::FichierMidi(Gamme(2.5)));
    titres_ = {{"wav", Chemin("court.wav"), Secondes(wav)},
               {"mp3", Chemin("court.mp3"), Secondes(mp3)},
               // The last note's release comes after the last event.
               {"mid", Chemin("court.mid"), Gamme(2.5).Secondes() + 0.2}};
  }
  static void TearDownTestSuite() { delete dossier_; }

  static std::string Chemin(const std::string& nom) { return *dossier_ / nom; }

  // A fresh LecteurQt for each test, counting every end of stream it reports.
  void SetUp() override {
    lecteur_ = std::make_unique<LecteurQt>();
    lecteur_->FinDeFlux = [this] { ++fins_; };
  }

  // Starts a title as the state machine does.
  void Joue(const std::string& chemin) {
    lecteur_->FixeURL(chemin);
    lecteur_->FixeAutoStart(false);
    lecteur_->Play();
  }

  bool Joue() const { return lecteur_->EtatLecture() == LecteurMedia::kEnLecture; }

  struct Titre {
    const char* format;
    std::string chemin;
    double secondes;
  };
  static inline fixtures::DossierTemp* dossier_ = nullptr;
  static inline std::vector<Titre> titres_;
  std::unique_ptr<LecteurQt> lecteur_;
  int fins_ = 0;
};

// Each title must end exactly once, between 0.3 s early and 0.5 s late counted from Play; 300 ms
// later there must still be a single end.
TEST_F(Lecteur, EachFormatPlaysToItsEndOnce) {
  for (const Titre& t : titres_) {
    SCOPED_TRACE(t.format);
    fins_ = 0;
    QElapsedTimer horloge;
    horloge.start();
    Joue(t.chemin);
    // Right after Play the title has not begun, so the position is still empty.
    EXPECT_EQ(lecteur_->PositionCourante(), "");
    Attend(2000, [&] { return Joue(); });
    ASSERT_TRUE(Joue());
    Attend(1100, {});
    EXPECT_EQ(lecteur_->PositionCourante(), "00:01");
    Attend(static_cast<int>(t.secondes * 1000) + 2000, [&] { return fins_ > 0; });
    const double fin = horloge.elapsed() / 1000.0;
    EXPECT_EQ(fins_, 1);
    EXPECT_GE(fin, t.secondes - 0.3);
    EXPECT_LE(fin, t.secondes + 0.5);
    EXPECT_EQ(lecteur_->EtatLecture(), LecteurQt::kTermine);
    EXPECT_EQ(lecteur_->PositionCourante(), "");
    Attend(300, {});
    EXPECT_EQ(fins_, 1);
  }
}

// Every title is stopped 300 ms in. After 2.5 s more, no end of stream may have come for any of
// them.
TEST_F(Lecteur, StopBeforeTheEndGivesNoEndOfStream) {
  for (const Titre& t : titres_) {
    SCOPED_TRACE(t.format);
    Joue(t.chemin);
    Attend(2000, [&] { return Joue(); });
    ASSERT_TRUE(Joue());
    Attend(300, {});
    lecteur_->Stop();
    EXPECT_EQ(lecteur_->EtatLecture(), LecteurQt::kArrete);
    EXPECT_EQ(lecteur_->PositionCourante(), "");
  }
  Attend(2500, {});
  EXPECT_EQ(fins_, 0);
}

TEST_F(Lecteur, AutoStartPlaysOnSettingTheUrl) {
  lecteur_->FixeAutoStart(true);
  lecteur_->FixeURL(titres_[0].chemin);
  Attend(2000, [&] { return Joue(); });
  EXPECT_TRUE(Joue());
  lecteur_->FixeAutoStart(false);
  // Play on a title already playing leaves it playing, even with auto-start now off.
  lecteur_->Play();  // already playing: goes on
  EXPECT_TRUE(Joue());
  lecteur_->FixeURL("");
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurQt::kArrete);
  // Once the URL is cleared, Play has nothing to open and throws.
  EXPECT_THROW(lecteur_->Play(), ErreurLecteur);
}

TEST_F(Lecteur, VolumeReadsBackClamped) {
  const std::pair<int, int> cas[] = {{50, 50}, {0, 0}, {-10, 0}, {37, 37}, {100, 100}, {105, 100}};
  for (auto [demande, lu] : cas) {
    lecteur_->FixeVolume(demande);
    EXPECT_EQ(lecteur_->Volume(), lu) << demande;
  }
}

TEST_F(Lecteur, BadTitlesFailWithinSecondsAndTheNextOnePlays) {
  const std::string midi = fixtures::FichierMidi(Gamme(1.0));
  std::string mp3 = fixtures::FichierMp3(fixtures::Synthetise(Gamme(1.0)), kFrequence, "", "", "");
  // Every byte of the MP3 is overwritten by the same formula, so none of the original frame
  // remains.
  for (size_t i = 0; i < mp3.size(); ++i) mp3[i] = static_cast<char>(i * 7919 % 251);
  std::string wav = fixtures::FichierWav(fixtures::Synthetise(Gamme(1.0)));
  // Bytes 12 to 15 of the WAV are replaced by "junk".
  wav.replace(12, 4, "junk");
  // Bytes 14 to 17 of the MIDI file are replaced by "MTxx".
  std::string midiAbime = midi;
  midiAbime.replace(14, 4, "MTxx");
  struct Cas {
    const char* nom;
    std::string fichier, octets, soundFont;
  };
  const std::vector<Cas> cas = {
      {"missing file", "absent.mp3", "", ""},
      {"empty file", "vide.mp3", "-", ""},
      {"corrupt MP3", "abime.mp3", mp3, ""},
      {"WAV with a bad header", "abime.wav", wav, ""},
      {"truncated WAV", "coupe.wav", wav.substr(0, 30), ""},
      {"MIDI with a bad chunk", "abime.mid", midiAbime, ""},
      {"missing sound font", "bon.mid", midi, "/nonexistent/font.sf2"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A player with a missing font replaces lecteur_, so the end-of-stream counter is wired again
    // on the next line for every case.
    if (!c.soundFont.empty()) lecteur_ = std::make_unique<LecteurQt>(c.soundFont);
    lecteur_->FinDeFlux = [this] { ++fins_; };
    const std::string chemin = Chemin(c.fichier);
    if (!c.octets.empty()) fixtures::EcritFichier(chemin, c.octets == "-" ? "" : c.octets);
    // Records whether Play threw; it is shown only when the 3 s limit fails.
    bool refuse = false;
    try {
      Joue(chemin);
    } catch (const ErreurLecteur&) {
      refuse = true;
    }
    // Refused at once, or given up by the backend: then the end-of-title
    // watch sees a player that neither plays nor opens.
    const qint64 ms = Attend(3000, [&] {
      const int e = lecteur_->EtatLecture();
      return e != LecteurMedia::kEnLecture && e != LecteurQt::kTransition;
    });
    EXPECT_LT(ms, 3000) << "refused at once: " << refuse;
    EXPECT_EQ(lecteur_->PositionCourante(), "");
    // A failed title must never be reported as an end of stream.
    EXPECT_EQ(fins_, 0);
    // The same player must still play a good title afterwards.
    Joue(titres_[0].chemin);
    Attend(2000, [&] { return Joue(); });
    EXPECT_TRUE(Joue());
    lecteur_->Stop();
  }
}

// The desktop program keeps its engine, and so the player, on a thread of its
// own running an event loop.
TEST(LecteurFil, PlaysOnAThreadWithItsOwnEventLoop) {
  fixtures::DossierTemp d("lecteur_fil");
  const std::string chemin = d / "fil.wav";
  fixtures::EcritFichier(chemin, fixtures::FichierWav(fixtures::Synthetise(Gamme(1.0), kFrequence), kFrequence));
  QThread fil;
  fil.start();
  QObject contexte;
  contexte.moveToThread(&fil);
  std::atomic<int> fins{0};
  LecteurQt* lecteur = nullptr;
  QMetaObject::invokeMethod(
      &contexte,
      [&] {
        lecteur = new LecteurQt;
        lecteur->FinDeFlux = [&] { ++fins; };
        lecteur->FixeURL(chemin);
        lecteur->Play();
      },
      Qt::BlockingQueuedConnection);
  Attend(3000, [&] { return fins > 0; });
  EXPECT_EQ(fins, 1);
  // The player is deleted on the thread that made it and used it, before that thread's event loop
  // is stopped.
  QMetaObject::invokeMethod(&contexte, [&] { delete lecteur; }, Qt::BlockingQueuedConnection);
  fil.quit();
  fil.wait();
}

}  // namespace
}  // namespace melo::test

int main(int argc, char** argv) {
  // The QCoreApplication exists before any test runs, so the Qt objects and the event processing
  // in Attend have an application.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
