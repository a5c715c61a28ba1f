// The bot's side of the player program with the real melorama-lecteur, in
// real time: titles end, and a player that is stopped, killed, missing or
// not executable never holds the bot; the title on it fails and the next
// one plays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>

#include "fixtures/BoucleReelle.h"
#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "playback/LecteurDistant.h"
#include "playback/posix/CanalPosix.h"

namespace melo::test {
namespace {

using Horloge = BoucleReelle::Horloge;

// The generated files are written once per suite and shared; each test builds its own
// LecteurDistant on its own real-time loop.
class Programme : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dossier_ = new fixtures::DossierTemp("lecteur_programme");
    const auto pcm = fixtures::Synthetise(fixtures::Gamme(1.5));
    fixtures::EcritFichier(*dossier_ / "court.wav", fixtures::FichierWav(pcm));
    fixtures::EcritFichier(*dossier_ / "long.mp3",
                           fixtures::FichierMp3(fixtures::Synthetise(fixtures::Gamme(8)), 22050, "Long", "", ""));
    // abime.mp3 holds 20000 bytes made by a fixed formula rather than audio, so it has the right
    // name but cannot be decoded.
    std::string bruit(20000, '\0');
    for (size_t i = 0; i < bruit.size(); ++i) bruit[i] = static_cast<char>(i * 7919 % 251);
    fixtures::EcritFichier(*dossier_ / "abime.mp3", bruit);
  }
  static void TearDownTestSuite() { delete dossier_; }
  static std::string Chemin(const std::string& nom) { return *dossier_ / nom; }

  // canal_ keeps a raw pointer taken before ownership moves into the LecteurDistant; it stays
  // valid while lecteur_ lives and gives the tests the child's pid. With auto-start off, a title
  // plays only on Play.
  void Cree(const std::string& programme = MELO_LECTEUR) {
    auto canal = std::make_unique<CanalPosix>(programme, std::vector<std::string>{"--muet"});
    canal_ = canal.get();
    lecteur_ = std::make_unique<LecteurDistant>(std::move(canal), boucle_);
    lecteur_->Signale = [this](const std::string& l) { signale_.push_back(l); };
    lecteur_->FinDeFlux = [this] { ++fins_; };
    lecteur_->ErreurLecture = [this](const std::string&) { ++erreurs_; };
    lecteur_->FixeAutoStart(false);
  }
  void Joue(const std::string& nom) {
    lecteur_->FixeURL(Chemin(nom));
    lecteur_->Play();
  }
  bool Joue() const { return lecteur_->EtatLecture() == LecteurMedia::kEnLecture; }
  // A title plays to its end on the player as it is now.
  void PlaysToItsEnd() {
    // Exactly one more end of stream is required, and not before 1.2 s, so a title that fails or
    // ends at once does not count as played.
    const int avant = fins_;
    Joue("court.wav");
    const double s = boucle_.Tourne(4000, [&] { return fins_ > avant; });
    EXPECT_EQ(fins_, avant + 1);
    EXPECT_GT(s, 1.2);
  }

  static inline fixtures::DossierTemp* dossier_ = nullptr;
  BoucleReelle boucle_;
  CanalPosix* canal_ = nullptr;
  std::unique_ptr<LecteurDistant> lecteur_;
  std::vector<std::string> signale_;
  int fins_ = 0, erreurs_ = 0;
};

TEST_F(Programme, TitlesPlayToTheirEndWithTheirPosition) {
  Cree();
  Joue("long.mp3");
  // Waits at most 1 s for the title to start, then 1.3 s more, so the reported position has
  // reached one second.
  boucle_.Tourne(1000, [&] { return Joue(); });
  ASSERT_TRUE(Joue());
  boucle_.Tourne(1300, {});
  EXPECT_EQ(lecteur_->PositionCourante(), "00:01");
  lecteur_->Stop();
  boucle_.Tourne(500, {});
  PlaysToItsEnd();
  EXPECT_EQ(erreurs_, 0);
  // A title stopped by the bot neither fails nor restarts the player program.
  EXPECT_EQ(lecteur_->Redemarrages(), 0);
}

TEST_F(Programme, AFrozenOrKilledPlayerFailsItsTitleAndIsReplaced) {
  struct Cas {
    const char* nom;
    int signal;
    double auPlus;  // seconds until the title fails
  };
  // A stopped program gives no sign of its own, so the bot may take up to 2 s to notice it; a
  // killed one must be noticed within 0.5 s.
  const Cas cas[] = {{"stopped mid-title", SIGSTOP, 2.0}, {"killed mid-title", SIGKILL, 0.5}};
  // A single player serves both cases, so they add up: two restarts and two titles played to their
  // end.
  Cree();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const int avant = erreurs_;
    Joue("long.mp3");
    boucle_.Tourne(1000, [&] { return Joue(); });
    ASSERT_TRUE(Joue());
    kill(canal_->Pid(), c.signal);
    const double s = boucle_.Tourne(4000, [&] { return erreurs_ > avant; });
    EXPECT_EQ(erreurs_, avant + 1);
    EXPECT_LE(s, c.auPlus);
    EXPECT_NE(lecteur_->EtatLecture(), LecteurMedia::kEnLecture);
    PlaysToItsEnd();
  }
  EXPECT_EQ(lecteur_->Redemarrages(), 2);
  EXPECT_EQ(fins_, 2);
}

TEST_F(Programme, APlayerKilledBetweenTitlesIsStartedAgain) {
  Cree();
  PlaysToItsEnd();
  // Nothing is playing when the program dies, so no title fails; the next Play must start a new
  // program.
  kill(canal_->Pid(), SIGKILL);
  boucle_.Tourne(200, {});
  PlaysToItsEnd();
  EXPECT_EQ(erreurs_, 0);
}

TEST_F(Programme, AFileThePlayerCannotDecodeFailsWithinASecond) {
  Cree();
  Joue("abime.mp3");  // accepted: the bot cannot tell
  const double s = boucle_.Tourne(3000, [&] { return erreurs_ > 0; });
  EXPECT_EQ(erreurs_, 1);
  EXPECT_LT(s, 1.0);
  ASSERT_FALSE(signale_.empty());
  // The last reported line must name the file that could not be decoded.
  EXPECT_NE(signale_.back().find("abime.mp3"), std::string::npos);
  PlaysToItsEnd();
}

// Two programs that cannot start: a path that does not exist, and a script without the execute bit
// (mode 0644). Play must throw within 200 ms, and the report must name the program.
TEST_F(Programme, AMissingOrNotExecutableProgramFailsEachTitleAtOnce) {
  const std::string pasExecutable = *dossier_ / "melorama-lecteur";
  fixtures::EcritFichier(pasExecutable, "#!/bin/sh\n");
  chmod(pasExecutable.c_str(), 0644);
  for (const std::string& programme : {std::string("/nonexistent/melorama-lecteur"), pasExecutable}) {
    SCOPED_TRACE(programme);
    signale_.clear();
    Cree(programme);
    const auto debut = Horloge::now();
    EXPECT_THROW(Joue("court.wav"), ErreurLecteur);
    EXPECT_LT(Horloge::now() - debut, std::chrono::milliseconds(200));
    ASSERT_FALSE(signale_.empty());
    EXPECT_NE(signale_.back().find(programme), std::string::npos);
  }
}

}  // namespace
}  // namespace melo::test
