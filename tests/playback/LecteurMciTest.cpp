// The MCI media player, in real time (short files written here): a WAV plays
// to its notify, a MIDI that never ends is ended by the watchdog, a file MCI
// refuses raises the player's error, a stopped title raises nothing.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "playback/win32/LecteurMci.h"

namespace melo {
namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return {char(v), char(v >> 8)}; }

// `ms` of silence, 8 kHz mono 16 bits.
std::string Wav(int ms) {
  const uint32_t donnees = static_cast<uint32_t>(8000 * 2 * ms / 1000);
  return "RIFF" + Le32(36 + donnees) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(1) + Le32(8000) + Le32(16000) +
         Le16(2) + Le16(16) + "data" + Le32(donnees) + std::string(donnees, '\0');
}

// One note held for one second (96 ticks a quarter note, 120 beats a minute).
std::string Midi() {
  const std::string piste = std::string("\x00\x90\x3C\x40", 4) + std::string("\x81\x40\x80\x3C\x40", 5) +
                            std::string("\x00\xFF\x2F\x00", 4);
  return std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + "MTrk" +
         std::string{char(0), char(0), char(0), char(piste.size())} + piste;
}

class Mci : public ::testing::Test {
 protected:
  fs::path dir_ = fs::temp_directory_path() / ("melo-mci-" + std::to_string(GetCurrentProcessId()));
  int fins_ = 0;

  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Fichier(const std::string& nom, const std::string& octets) {
    const fs::path p = dir_ / fs::u8path(nom);
    std::ofstream(p, std::ios::binary) << octets;
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
  }
  // Dispatches the thread's messages until the end of stream or `ms`.
  double AttendsLaFin(int ms) {
    const auto t0 = Horloge::now();
    while (fins_ == 0 && Horloge::now() - t0 < std::chrono::milliseconds(ms)) {
      MSG m;
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
      Sleep(10);
    }
    return std::chrono::duration<double>(Horloge::now() - t0).count();
  }
};

TEST_F(Mci, UnWavJoueJusquASaFin) {
  LecteurMci l;
  l.FinDeFlux = [this] { ++fins_; };
  l.FixeAutoStart(false);
  l.FixeVolume(150);
  EXPECT_EQ(l.Volume(), 100);
  l.FixeURL(Fichier("silence été.wav", Wav(1500)));
  EXPECT_EQ(l.EtatLecture(), LecteurMci::kTransition);  // not started: autoStart is off
  l.Play();
  EXPECT_EQ(l.EtatLecture(), LecteurMedia::kEnLecture);
  EXPECT_TRUE(std::regex_match(l.PositionCourante(), std::regex("00:0[0-1]")));
  const double duree = AttendsLaFin(8000);
  EXPECT_EQ(fins_, 1);
  EXPECT_GT(duree, 1.2);
  EXPECT_EQ(l.EtatLecture(), LecteurMci::kTermine);
  EXPECT_EQ(l.PositionCourante(), "");
}

TEST_F(Mci, UnMidiSansFinEstTermineParLeChienDeGarde) {
  LecteurMci l(500);
  l.FinDeFlux = [this] { ++fins_; };
  l.FixeAutoStart(false);
  l.FixeURL(Fichier("note.mid", Midi()));
  l.Play();
  const double duree = AttendsLaFin(6000);
  EXPECT_EQ(fins_, 1);
  EXPECT_LT(duree, 3.0);  // its second and the margin, or its own end
  EXPECT_EQ(l.EtatLecture(), LecteurMci::kTermine);
}

TEST_F(Mci, UnFichierRefuseLeveLErreurEtUnArretNeSignaleRien) {
  LecteurMci l;
  l.FinDeFlux = [this] { ++fins_; };
  l.FixeAutoStart(false);
  l.FixeURL(Fichier("faux.mp3", std::string(3000, 'x')));
  EXPECT_THROW(l.Play(), ErreurLecteur);
  l.FixeURL(Fichier("absent.wav", "") + ".absent");
  EXPECT_THROW(l.Play(), ErreurLecteur);

  l.FixeURL(Fichier("court.wav", Wav(800)));
  l.Play();
  l.Stop();
  EXPECT_EQ(l.EtatLecture(), LecteurMci::kArrete);
  AttendsLaFin(1500);
  EXPECT_EQ(fins_, 0);
}

}  // namespace
}  // namespace melo
#endif
