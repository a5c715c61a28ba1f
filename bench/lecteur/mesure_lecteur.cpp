// Figures of the real media player (docs/PLAYBACK.md), measured on generated
// titles with no sound card: MIDI rendering speed, time from play() to the
// playing state, the process's CPU while an MP3 plays, and its memory over
// 100 titles played back to back.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "playback/qt/AttenteEvenements.h"
#include "playback/qt/LecteurQt.h"
#include "playback/qt/SynthetiseurMidi.h"

namespace {

using namespace melo;
using namespace melo::fixtures;
using melo::test::Attend;

constexpr int kFrequence = 22050;

double CpuSecondes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long RssKo() {
  std::ifstream f("/proc/self/statm");
  long taille = 0, residente = 0;
  f >> taille >> residente;
  return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

void VitesseMidi() {
  SynthetiseurMidi s(LecteurQt::kSoundFontDefaut);
  if (!s.Pret()) {
    std::printf("MIDI: no sound font\n");
    return;
  }
  for (Style style : {Style::Disco, Style::Jazz}) {
    const std::string midi = FichierMidi(Compose(5, 180, style));
    long trames = 0;
    QElapsedTimer t;
    t.start();
    s.Rend(midi, [&](const int16_t*, int n) {
      trames += n;
      return true;
    });
    const double audio = static_cast<double>(trames) / SynthetiseurMidi::kFrequence;
    std::printf("MIDI rendering: %.1f s of music in %.2f s: %.0fx real time\n", audio, t.elapsed() / 1000.0,
                audio / (t.elapsed() / 1000.0));
  }
}

void PremierSon(LecteurQt& l, const std::vector<std::pair<const char*, std::string>>& titres) {
  for (const auto& [format, chemin] : titres) {
    std::vector<qint64> ms;
    for (int i = 0; i < 7; ++i) {
      l.Stop();
      Attend(100, {});
      QElapsedTimer t;
      t.start();
      l.FixeURL(chemin);
      l.Play();
      Attend(2000, [&] { return l.EtatLecture() == LecteurMedia::kEnLecture; });
      ms.push_back(t.elapsed());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("play() to playing, %s: median %lld ms, worst %lld ms\n", format, ms[ms.size() / 2], ms.back());
  }
  l.Stop();
}

void CpuMp3(LecteurQt& l, const std::string& chemin) {
  l.FixeURL(chemin);
  l.Play();
  Attend(2000, [&] { return l.EtatLecture() == LecteurMedia::kEnLecture; });
  // A plain event loop, as the bot's thread runs: polling here would be
  // counted too.
  const double cpu0 = CpuSecondes();
  QElapsedTimer t;
  t.start();
  QEventLoop boucle;
  QTimer::singleShot(20000, &boucle, &QEventLoop::quit);
  boucle.exec();
  const qint64 ms = t.elapsed();
  std::printf("CPU while an MP3 plays: %.2f %% of one core over %.0f s\n", 100 * (CpuSecondes() - cpu0) / (ms / 1000.0),
              ms / 1000.0);
  l.Stop();
}

void Memoire(LecteurQt& l, const std::vector<std::pair<const char*, std::string>>& titres) {
  int fins = 0;
  l.FinDeFlux = [&] { ++fins; };
  std::printf("memory over 100 titles (resident, KiB):");
  for (int n = 1; n <= 100; ++n) {
    const int avant = fins;
    l.FixeURL(titres[static_cast<size_t>(n) % titres.size()].second);
    l.Play();
    Attend(5000, [&] { return fins > avant; });
    if (n == 1 || n % 25 == 0) std::printf(" %d: %ld", n, RssKo());
    std::fflush(stdout);
  }
  std::printf("  (%d ends)\n", fins);
  l.FinDeFlux = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  DossierTemp d("mesure_lecteur");
  EcritFichier(d / "court.wav", FichierWav(Synthetise(Gamme(1.0), kFrequence), kFrequence));
  EcritFichier(d / "court.mp3", FichierMp3(Synthetise(Gamme(1.0), kFrequence), kFrequence, "Court", "Mesure", ""));
  EcritFichier(d / "court.mid", FichierMidi(Gamme(1.0)));
  EcritFichier(d / "long.mp3", FichierMp3(Synthetise(Compose(9, 30, Style::Pop), 44100), 44100, "Long", "Mesure", ""));
  EcritFichier(d / "long.mid", FichierMidi(Compose(5, 300, Style::Disco)));
  const std::vector<std::pair<const char*, std::string>> courts = {
      {"WAV", d / "court.wav"}, {"MP3", d / "court.mp3"}, {"MIDI", d / "court.mid"}};

  VitesseMidi();
  LecteurQt l;
  l.FixeAutoStart(false);
  PremierSon(l, {{"WAV", d / "court.wav"}, {"MP3", d / "court.mp3"}, {"MIDI (5 min)", d / "long.mid"}});
  CpuMp3(l, d / "long.mp3");
  Memoire(l, courts);
  return 0;
}
