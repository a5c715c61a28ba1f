// The library on a synthetic tree of 26 sub-directories of 999 small tagged
// MP3 files: Init against a bare walk of the same tree, and the title
// information of every title against TagLib reading the same four fields.
#include <benchmark/benchmark.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "fixtures/PlateformeFactice.h"
#include "library/Bibliotheque.h"
#include "library/InfosTitre.h"

namespace {

namespace fs = std::filesystem;
using namespace melo;

// 26 directories of 999 titles each, for 25,974 files.
constexpr int kRepertoires = 26;
constexpr int kTitres = 999;
constexpr int kTrames = 6;  // about 2.5 kB a file

// Generated once per run, removed at exit.
struct Arbre {
  fixtures::DossierTemp dossier{"bench_bibliotheque"};
  std::vector<std::string> fichiers;  // every title, native paths

  Arbre() {
    for (int r = 0; r < kRepertoires; ++r) {
      // Directory names run from "A genre" to "Z genre".
      const std::string rep = std::string(1, static_cast<char>('A' + r)) + " genre";
      for (int t = 1; t <= kTitres; ++t) {
        const std::string n = std::to_string(t);
        // The number is zero-padded to four digits, so t=7 gives "Titre 0007.mp3".
        fs::path p = dossier.Chemin() / "data" / rep / ("Titre " + std::string(4 - n.size(), '0') + n + ".mp3");
        // Each sub-directory is created once, when its first title is written.
        if (t == 1) fs::create_directories(p.parent_path());
        // Each file carries a title, artist and album tag, plus kTrames audio frames.
        fixtures::EcritFichier(p, fixtures::ContenuMp3Trames("Titre " + n, "Artiste " + rep, "Album " + rep, kTrames));
        fichiers.push_back(p.string());
      }
    }
  }
};

// Function-local static: the tree is generated on the first call only, and that call is kept out
// of timed loops.
Arbre& LArbre() {
  static Arbre a;
  return a;
}

// Builds a fresh bot and indexes the whole tree on every call. Returning the title count keeps the
// work from being optimised away.
int64_t Init() {
  fixtures::BotFactice f(LArbre().dossier.Chemin());
  f.bot.biblio.Init();
  return f.bot.biblio.NbTitresIndex;
}

// Counts the regular files. Any error ends the walk through `ec` instead of throwing.
int64_t ParcoursNu() {
  int64_t n = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(LArbre().dossier.Chemin() / "data", ec), fin; !ec && it != fin;
       it.increment(ec)) {
    n += it->is_regular_file(ec);
  }
  return n;
}

// Summing the sizes of the duration strings gives a result that depends on every file being read.
int64_t InfosDeTous() {
  int64_t n = 0;
  for (const std::string& f : LArbre().fichiers) n += static_cast<int64_t>(LitInfosTitre(f).InfoDuree.size());
  return n;
}

int64_t TagLibDeTous() {
  int64_t n = 0;
  for (const std::string& f : LArbre().fichiers) {
    // TagLib reads both the tag and the audio properties, with fast property reading. Files it
    // cannot open, or that have no tag, are skipped.
    TagLib::FileRef ref(f.c_str(), true, TagLib::AudioProperties::Fast);
    if (ref.isNull() || !ref.tag()) continue;
    // The three text fields, plus the length below, make the four fields compared with
    // LitInfosTitre.
    n += static_cast<int64_t>(ref.tag()->title().size() + ref.tag()->artist().size() + ref.tag()->album().size());
    if (ref.audioProperties()) n += ref.audioProperties()->lengthInSeconds();
  }
  return n;
}

// One benchmark body per function, with the function chosen at compile time through its pointer.
template <int64_t (*F)()>
void Mesure(benchmark::State& state) {
  // Forces the tree to be generated before timing starts.
  LArbre();
  for (auto _ : state) benchmark::DoNotOptimize(F());
  state.counters["fichiers"] = static_cast<double>(LArbre().fichiers.size());
}

BENCHMARK(Mesure<Init>)->Name("Bibliotheque/Init")->Unit(benchmark::kMillisecond);
BENCHMARK(Mesure<ParcoursNu>)->Name("Bibliotheque/ParcoursNu")->Unit(benchmark::kMillisecond);
BENCHMARK(Mesure<InfosDeTous>)->Name("Bibliotheque/LitInfosTitre")->Unit(benchmark::kMillisecond);
BENCHMARK(Mesure<TagLibDeTous>)->Name("Bibliotheque/TagLib")->Unit(benchmark::kMillisecond);

double Secondes(int64_t (*f)()) {
  auto t0 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(f());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The vector is taken by value and sorted. With an odd count it returns the middle value; with an
// even count it returns the mean of the two middle values, so {1,2,3,4} gives 2.5.
double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The two ratios, each from medians of interleaved runs so that both sides
// see the same machine load.
void Rapports(benchmark::State& state) {
  // Each iteration runs all four measurements once, in turn, so each sample of every side is taken
  // under the same load.
  LArbre();
  std::vector<double> init, parcours, infos, taglib;
  for (auto _ : state) {
    init.push_back(Secondes(Init));
    parcours.push_back(Secondes(ParcoursNu));
    infos.push_back(Secondes(InfosDeTous));
    taglib.push_back(Secondes(TagLibDeTous));
  }
  // With five iterations, each median is the third of five sorted timings.
  state.counters["Init_sur_ParcoursNu"] = Mediane(init) / Mediane(parcours);
  state.counters["TagLib_sur_LitInfosTitre"] = Mediane(taglib) / Mediane(infos);
  state.SetLabel("targets: Init_sur_ParcoursNu <= 3, TagLib_sur_LitInfosTitre >= 2");
}
BENCHMARK(Rapports)->Name("Bibliotheque/Rapports")->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
