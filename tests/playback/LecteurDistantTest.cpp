// The bot's side of the player program on the virtual clock, with a channel
// that plays the program's part: titles end, news of an earlier title is
// told apart, and a player that dies, falls silent, never starts a title or
// cannot be started never holds the bot.
#include <gtest/gtest.h>

#include <deque>

#include "app/BoucleVirtuelle.h"
#include "fixtures/Mp3Factice.h"
#include "playback/LecteurDistant.h"

namespace melo {
namespace {

struct CanalScripte : CanalLecteur {
  bool demarrable = true, vivant = false, sourd = false;
  int demarrages = 0, terminaisons = 0;
  std::vector<std::string> ecrites;
  std::deque<std::string> aLire;

  bool Demarre() override {
    if (!demarrable) return false;
    ++demarrages;
    vivant = true;
    sourd = false;
    return true;
  }
  bool Ecrit(const std::string& l) override {
    if (!vivant || sourd) return false;
    ecrites.push_back(l);
    return true;
  }
  std::vector<std::string> Lit() override {
    std::vector<std::string> r(aLire.begin(), aLire.end());
    aLire.clear();
    return r;
  }
  bool Vivant() override { return vivant; }
  void Termine() override {
    ++terminaisons;
    vivant = false;
  }
  std::string Erreur() const override { return "no such program"; }
};

class Distant : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::EcritFichier(dossier_ / "a.mp3", "ID3 not empty");
    fixtures::EcritFichier(dossier_ / "b.mp3", "ID3 not empty");
    auto c = std::make_unique<CanalScripte>();
    canal_ = c.get();
    lecteur_ = std::make_unique<LecteurDistant>(std::move(c), boucle_);
    lecteur_->Signale = [this](const std::string& l) { signale_.push_back(l); };
    lecteur_->FinDeFlux = [this] { ++fins_; };
    lecteur_->ErreurLecture = [this](const std::string&) { ++erreurs_; };
    lecteur_->FixeAutoStart(false);
  }
  void Joue(const std::string& nom) {
    lecteur_->FixeURL(dossier_ / nom);
    lecteur_->Play();
  }
  // The program's heartbeat for `ms`, then nothing; the position moves
  // with the time unless `immobile`.
  void Battements(long numero, int ms, bool immobile = false) {
    for (int t = 0; t < ms; t += 250) {
      const int s = immobile ? 0 : static_cast<int>(boucle_.Maintenant() / 1000 % 60);
      canal_->aLire.push_back("pos " + std::to_string(numero) + (s < 10 ? " 00:0" : " 00:") + std::to_string(s));
      boucle_.Avance(250);
    }
  }

  fixtures::DossierTemp dossier_{"lecteur_distant"};
  BoucleVirtuelle boucle_;
  CanalScripte* canal_ = nullptr;
  std::unique_ptr<LecteurDistant> lecteur_;
  std::vector<std::string> signale_;
  int fins_ = 0, erreurs_ = 0;
};

TEST_F(Distant, ATitlePlaysToItsEndOnceWithItsPosition) {
  EXPECT_EQ(canal_->demarrages, 1);  // started before the first title
  lecteur_->FixeVolume(70);
  Joue("a.mp3");
  EXPECT_EQ(canal_->ecrites, (std::vector<std::string>{"volume 50", "volume 70", "play 1 " + dossier_ / "a.mp3"}));
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurDistant::kTransition);
  canal_->aLire = {"ready", "playing 1", "pos 1 00:01"};
  boucle_.Avance(100);
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurMedia::kEnLecture);
  EXPECT_EQ(lecteur_->PositionCourante(), "00:01");
  Battements(1, 5000);  // a long title is no frozen player
  canal_->aLire = {"end 1", "end 1"};
  boucle_.Avance(100);
  EXPECT_EQ(fins_, 1);
  EXPECT_EQ(erreurs_, 0);
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurDistant::kTermine);
  EXPECT_EQ(lecteur_->PositionCourante(), "");
  boucle_.Avance(5000);  // nothing on: silence is no fault
  EXPECT_EQ(erreurs_, 0);
  EXPECT_EQ(canal_->terminaisons, 0);
}

TEST_F(Distant, NewsOfAnEarlierTitleIsIgnored) {
  Joue("a.mp3");
  lecteur_->Stop();
  EXPECT_EQ(canal_->ecrites.back(), "stop");
  Joue("b.mp3");
  canal_->aLire = {"playing 1", "end 1", "error 1 late", "playing 2"};
  boucle_.Avance(100);
  EXPECT_EQ(fins_, 0);
  EXPECT_EQ(erreurs_, 0);
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurMedia::kEnLecture);
}

TEST_F(Distant, APlayerInTroubleFailsItsTitleOnceAndIsReplaced) {
  struct Cas {
    const char* nom;
    std::function<void(CanalScripte&)> panne;
    int64_t auPlusMs;
  };
  const std::vector<Cas> cas = {
      {"the program dies", [](CanalScripte& c) { c.vivant = false; }, 100},
      {"it reports an error", [](CanalScripte& c) { c.aLire.push_back("error 1 not an MPEG audio file"); }, 100},
      {"it falls silent", [](CanalScripte&) {}, LecteurDistant::kSilenceMaxMs + 100},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    SetUp();
    erreurs_ = 0;
    signale_.clear();
    Joue("a.mp3");
    canal_->aLire = {"playing 1"};
    boucle_.Avance(100);
    c.panne(*canal_);
    const int64_t debut = boucle_.Maintenant();
    while (erreurs_ == 0 && boucle_.Maintenant() - debut < 5000) boucle_.Avance(50);
    EXPECT_EQ(erreurs_, 1);
    EXPECT_LE(boucle_.Maintenant() - debut, c.auPlusMs);
    EXPECT_EQ(lecteur_->EtatLecture(), LecteurDistant::kPret);
    ASSERT_FALSE(signale_.empty());
    EXPECT_NE(signale_.back().find("a.mp3"), std::string::npos);
    // The next title goes to a live program.
    Joue("b.mp3");
    EXPECT_TRUE(canal_->vivant);
    EXPECT_EQ(canal_->ecrites.back(), "play 2 " + dossier_ / "b.mp3");
    boucle_.Avance(3000);
    EXPECT_EQ(erreurs_, 2);  // this one never answers either
  }
}

TEST_F(Distant, ATitleThatNeverStartsOrStopsMovingFails) {
  Joue("a.mp3");
  Battements(1, 1400);
  EXPECT_EQ(erreurs_, 0);
  Battements(1, 400);
  EXPECT_EQ(erreurs_, 1);
  EXPECT_EQ(lecteur_->Redemarrages(), 1);
  // Heard, then stuck at one position while the program still answers.
  Joue("b.mp3");
  canal_->aLire = {"playing 2"};
  Battements(2, 2250, true);
  EXPECT_EQ(erreurs_, 1);
  Battements(2, 500, true);
  EXPECT_EQ(erreurs_, 2);
}

TEST_F(Distant, AProgramGoneOrDeafBetweenTitlesIsStartedAgainForTheNext) {
  canal_->vivant = false;
  Joue("a.mp3");
  EXPECT_EQ(canal_->demarrages, 2);
  EXPECT_EQ(canal_->ecrites.back(), "play 1 " + dossier_ / "a.mp3");
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurDistant::kTransition);
  lecteur_->Stop();
  canal_->sourd = true;  // alive, its input full
  lecteur_->FixeURL(dossier_ / "b.mp3");
  EXPECT_NO_THROW(lecteur_->Play());
  EXPECT_EQ(canal_->demarrages, 3);
  EXPECT_EQ(canal_->ecrites.back(), "play 2 " + dossier_ / "b.mp3");
}

// A program started for the title has to come up first: it gets its start-up
// time on top of the usual bounds, and no more.
TEST_F(Distant, AProgramStartedForATitleHasTimeToComeUp) {
  canal_->vivant = false;
  Joue("a.mp3");
  boucle_.Avance(LecteurDistant::kLancementMs);
  EXPECT_EQ(erreurs_, 0);
  canal_->aLire = {"ready", "playing 1"};
  Battements(1, 1000);
  EXPECT_EQ(erreurs_, 0);
  EXPECT_EQ(lecteur_->EtatLecture(), LecteurMedia::kEnLecture);
  // One that never comes up still fails the title in bounded time.
  lecteur_->Stop();
  canal_->vivant = false;
  Joue("b.mp3");
  boucle_.Avance(LecteurDistant::kLancementMs + LecteurDistant::kOuvertureMaxMs + 200);
  EXPECT_EQ(erreurs_, 1);
}

TEST_F(Distant, WhatCannotBeATitleThrowsAtOnce) {
  fixtures::EcritFichier(dossier_ / "vide.mp3", "");
  fixtures::EcritFichier(dossier_ / "abime.mid", "MThd\x01");
  for (const char* nom : {"absent.mp3", "vide.mp3", "abime.mid"}) {
    EXPECT_THROW(Joue(nom), ErreurLecteur) << nom;
  }
  // A path cannot smuggle a line of its own to the program.
  lecteur_->FixeURL(dossier_ / "a.mp3\nplay 9 /etc/passwd");
  EXPECT_THROW(lecteur_->Play(), ErreurLecteur);
  for (const std::string& l : canal_->ecrites) EXPECT_EQ(l.rfind("play", 0), std::string::npos) << l;
}

TEST_F(Distant, AProgramThatCannotStartFailsEachTitleClearly) {
  canal_->vivant = false;
  canal_->demarrable = false;
  EXPECT_THROW(Joue("a.mp3"), ErreurLecteur);
  ASSERT_FALSE(signale_.empty());
  EXPECT_NE(signale_.back().find("no such program"), std::string::npos);
  boucle_.Avance(5000);
  EXPECT_EQ(erreurs_, 0);
}

}  // namespace
}  // namespace melo
