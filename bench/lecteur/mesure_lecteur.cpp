// Figures of the player inside melorama-lecteur (docs/PLAYBACK.md), measured
// on generated titles with its silent output: MIDI rendering speed, time from
// play() to the playing state, the process's CPU while an MP3 plays, and its
// memory over 100 titles played back to back.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "playback/pulse/LecteurPulse.h"
#include "playback/pulse/SynthetiseurMidi.h"

namespace {

using namespace melo;
using namespace melo::fixtures;
using Horloge = std::chrono::steady_clock;

// Sample rate of the short WAV and MP3 titles.
constexpr int kFrequence = 22050;

// User plus system CPU time of this process, in seconds, with the two microsecond parts added
// together before being divided by 1e6.
double CpuSecondes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The second field of statm is the number of resident pages; multiplying by the page size in KiB
// gives KiB. For example, 1000 pages of 4096 bytes give 4000 KiB. The first field is read only to
// skip it.
long RssKo() {
  std::ifstream f("/proc/self/statm");
  long taille = 0, residente = 0;
  f >> taille >> residente;
  return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// Milliseconds elapsed since t, as a double.
double Depuis(Horloge::time_point t) { return std::chrono::duration<double, std::milli>(Horloge::now() - t).count(); }

// Polls every millisecond until `fini` returns true or `ms` have passed. It returns in either
// case, so a title that never reaches the state still records about the full wait.
void Attend(int ms, const std::function<bool()>& fini) {
  const auto t = Horloge::now();
  while (Depuis(t) < ms && !fini()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void VitesseMidi() {
  // Pret is false when the sound font could not be loaded; the MIDI figures are then skipped.
  SynthetiseurMidi s(LecteurPulse::kSoundFontDefaut);
  if (!s.Pret()) {
    std::printf("MIDI: no sound font\n");
    return;
  }
  for (Style style : {Style::Disco, Style::Jazz}) {
    auto d = s.Ouvre(FichierMidi(Compose(5, 180, style)));
    // Room for 1024 frames of two samples each; Lit is asked for 1024 frames at a time.
    std::vector<float> bloc(2 * 1024);
    long trames = 0;
    const auto t = Horloge::now();
    // Lit returns the number of frames it rendered; 0 ends the loop.
    for (size_t n; (n = d->Lit(bloc.data(), 1024)) > 0;) trames += static_cast<long>(n);
    // Seconds of audio are frames divided by the synthesiser's rate. Dividing that by wall time
    // gives the real-time factor: 300 s rendered in 2 s gives 150x.
    const double audio = static_cast<double>(trames) / SynthetiseurMidi::kFrequence;
    std::printf("MIDI rendering: %.1f s of music in %.2f s: %.0fx real time\n", audio, Depuis(t) / 1000,
                audio / (Depuis(t) / 1000));
  }
}

void PremierSon(LecteurPulse& l, const std::vector<std::pair<const char*, std::string>>& titres) {
  for (const auto& [format, chemin] : titres) {
    std::vector<double> ms;
    // Seven runs per format; after sorting, index 3 is the median and the last entry is the worst.
    for (int i = 0; i < 7; ++i) {
      // Stopping first makes every run start from the stopped state.
      l.Stop();
      const auto t = Horloge::now();
      l.FixeURL(chemin);
      l.Play();
      Attend(2000, [&] { return l.EtatLecture() == LecteurMedia::kEnLecture; });
      ms.push_back(Depuis(t));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("play() to playing, %s: median %.1f ms, worst %.1f ms\n", format, ms[ms.size() / 2], ms.back());
  }
  l.Stop();
}

void CpuMp3(LecteurPulse& l, const std::string& chemin) {
  l.FixeURL(chemin);
  l.Play();
  Attend(2000, [&] { return l.EtatLecture() == LecteurMedia::kEnLecture; });
  // The CPU counter is sampled only once playback has started, so start-up cost is left out.
  const double cpu0 = CpuSecondes();
  const auto t = Horloge::now();
  std::this_thread::sleep_for(std::chrono::seconds(20));
  std::printf("CPU while an MP3 plays: %.2f %% of one core over %.0f s\n",
              100 * (CpuSecondes() - cpu0) / (Depuis(t) / 1000), Depuis(t) / 1000);
  l.Stop();
}

void Memoire(LecteurPulse& l, const std::vector<std::pair<const char*, std::string>>& titres) {
  std::printf("memory over 100 titles (resident, KiB):");
  for (int n = 1; n <= 100; ++n) {
    // n modulo 3 cycles through the short titles: n=1 is the MP3, n=2 the MIDI file and n=3 the
    // WAV.
    l.FixeURL(titres[static_cast<size_t>(n) % titres.size()].second);
    l.Play();
    Attend(5000, [&] { return l.EtatLecture() == LecteurMedia::kTermine; });
    // Memory is printed at titles 1, 25, 50, 75 and 100.
    if (n == 1 || n % 25 == 0) std::printf(" %d: %ld", n, RssKo());
    // Flushed so that each figure appears while the long loop is still running.
    std::fflush(stdout);
  }
  std::printf("\n");
}

}  // namespace

int main() {
  DossierTemp d("mesure_lecteur");
  EcritFichier(d / "court.wav", FichierWav(Synthetise(Gamme(1.0), kFrequence), kFrequence));
  EcritFichier(d / "court.mp3", FichierMp3(Synthetise(Gamme(1.0), kFrequence), kFrequence, "Court", "Mesure", ""));
  EcritFichier(d / "court.mid", FichierMidi(Gamme(1.0)));
  EcritFichier(d / "long.mp3", FichierMp3(Synthetise(Compose(9, 30, Style::Pop), 44100), 44100, "Long", "Mesure", ""));
  EcritFichier(d / "long.mid", FichierMidi(Compose(5, 300, Style::Disco)));
  // The three short titles used by the memory loop.
  const std::vector<std::pair<const char*, std::string>> courts = {
      {"WAV", d / "court.wav"}, {"MP3", d / "court.mp3"}, {"MIDI", d / "court.mid"}};

  VitesseMidi();
  // The silent output: the figures are the player's own, not the server's.
  LecteurPulse l(LecteurPulse::kSoundFontDefaut, true);
  l.FixeAutoStart(false);
  // For MIDI, the time to first sound is measured on the five-minute piece rather than on the
  // short scale.
  PremierSon(l, {{"WAV", d / "court.wav"}, {"MP3", d / "court.mp3"}, {"MIDI (5 min)", d / "long.mid"}});
  CpuMp3(l, d / "long.mp3");
  Memoire(l, courts);
  return 0;
}
