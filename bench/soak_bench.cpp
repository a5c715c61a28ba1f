// Soak: 72 hours of virtual room life for one bot, from a fixed seed: random
// requests and commands, console actions, and the faults of the robustness
// tests mixed in (library moved away, titles deleted, refused writes, floods,
// a failing player). The state is checked after every step; the process's
// resident memory is reported at the start and at the end.
//
// Also: start-up with 10,000 owners and 10,000 announcements, and the title
// information of a file whose tag claims gigabytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "fixtures/Mp3Factice.h"
#include "library/InfosTitre.h"
#include "sim/Simulateur.h"

namespace {

namespace fs = std::filesystem;
using namespace melo;

double MemoireMio() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

fs::path DossierNeuf(const std::string& nom) {
  fs::path d = fs::temp_directory_path() / ("melo_bench_" + nom + "_" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  fixtures::CreeBibliothequeTest(d);
  return d;
}

class Endurance {
 public:
  Endurance(const fs::path& dossier, uint32_t graine) : dossier_(dossier), gen_(graine), sim_(dossier, graine) {}

  void Demarre() {
    sim_.Execute("start");
    sim_.Execute("console volume 50");
  }
  // Runs until the virtual clock passes `ms`; "" or the first broken invariant.
  std::string Joue(int64_t ms) {
    while (sim_.Boucle().Maintenant() < ms) {
      UnPas();
      ++pas_;
      if (pas_ % 50 == 0) sim_.Execute("clear");
      if (pas_ % 100 == 0) sim_.OublieTranscript();
      if (std::string e = Invariants(); !e.empty()) return "step " + std::to_string(pas_) + ": " + e;
    }
    return "";
  }
  long NbPas() const { return pas_; }

 private:
  int Entre(int a, int b) { return a + static_cast<int>(gen_() % static_cast<uint32_t>(b - a + 1)); }
  std::string Qui() {
    static const char* const p[] = {"Bob", "Ann", "Zoe", "Max", "Lea"};
    return p[Entre(0, 4)];
  }
  std::string Selection() {
    static const std::string lettres = "ABCJRVX";
    std::string s(1, lettres[static_cast<size_t>(Entre(0, 6))]);
    s += std::to_string(Entre(0, 33));
    if (Entre(0, 4) == 0) s += "-" + std::to_string(Entre(1, 40));
    return s;
  }

  void UnPas() {
    const int tirage = Entre(0, 99);
    if (tirage < 40) {
      Salle();
    } else if (tirage < 60) {
      Console();
    } else if (tirage < 68) {
      Panne();
    } else if (tirage < 80) {
      Lecteur();
    }
    // Mostly short gaps, now and then a long silence.
    const int ms = Entre(0, 19) < 19 ? Entre(100, 10000) : Entre(10000, 600000);
    sim_.Execute("wait " + std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100));
  }

  void Salle() {
    static const char* const commandes[] = {"$SKIP", "$STOP", "$REPRISE", "$AUTO", "$DELPROG", "$ATT", "$MIC",
                                            "$LISTE", "$aide", "$EN COURS", "$VOL+", "$VOL-", "$LISTETOTALE"};
    switch (Entre(0, 9)) {
      case 0: case 1: case 2: case 3:
        sim_.Execute("say " + Qui() + " $" + Selection());
        break;
      case 4: case 5:
        sim_.Execute("say " + Qui() + " " + commandes[Entre(0, 12)]);
        break;
      case 6:
        sim_.Execute((Entre(0, 1) ? "pm " : "pmfr ") + Qui() + " $" + Selection());
        break;
      case 7:
        sim_.Execute((Entre(0, 1) ? "join " : "joinfr ") + Qui());
        break;
      case 8:
        sim_.Execute(bloque_ ? "unblock Bob" : (Entre(0, 1) ? "block Bob" : "refuse-audio"));
        bloque_ = !bloque_;
        break;
      default:
        sim_.Execute("talk " + Qui() + " " + std::to_string(Entre(1, 120)));
    }
  }

  void Console() {
    static const char* const actions[] = {"stop", "skip", "pause", "resume", "auto", "talk", "ontop yes", "ontop no",
                                          "announcements on", "announcements off", "antisilence on",
                                          "antisilence off"};
    switch (Entre(0, 4)) {
      case 0:
        sim_.Execute("console entry " + Selection());
        break;
      case 1:
        sim_.Execute("console volume " + std::to_string(Entre(0, 100)));
        break;
      case 2:
        sim_.Execute(std::string(Entre(0, 1) ? "console period " : "console silence ") + std::to_string(Entre(0, 600)));
        break;
      default:
        sim_.Execute(std::string("console ") + actions[Entre(0, 11)]);
    }
  }

  void Panne() {
    const fs::path data = dossier_ / "data", ailleurs = dossier_ / "data-ailleurs";
    std::error_code ec;
    switch (Entre(0, 5)) {
      case 0:  // the library goes away, or comes back
        if (fs::exists(data, ec)) {
          fs::rename(data, ailleurs, ec);
        } else {
          fs::rename(ailleurs, data, ec);
        }
        break;
      case 1:  // a title deleted; the library made whole again another time
        if (Entre(0, 1)) {
          fs::remove(data / "Chanson" / ("Chanson " + std::to_string(Entre(10, 30)) + ".mp3"), ec);
        } else if (fs::exists(data, ec)) {
          fixtures::CreeBibliothequeTest(dossier_);
        }
        break;
      case 2:  // the disk refuses to save the settings for a while
        if (fs::exists(dossier_ / "melorama.ini.tmp", ec)) {
          fs::remove(dossier_ / "melorama.ini.tmp", ec);
        } else {
          fs::create_directory(dossier_ / "melorama.ini.tmp", ec);
        }
        break;
      case 3:  // a long line
        sim_.Execute("say " + Qui() + " " + std::string(static_cast<size_t>(Entre(1000, 100000)), 'x'));
        break;
      case 4: {  // many lines at once
        std::string paquet = "Max  : un";
        for (int i = Entre(10, 500); i > 0; --i) paquet += "\r\nMax  : $" + Selection();
        sim_.Execute("line " + paquet);
        break;
      }
      default:
        sim_.Execute(Entre(0, 1) ? "player fail" : "player stall");
    }
  }

  void Lecteur() {
    if (Entre(0, 2)) {
      sim_.Execute("end-title");
    } else {
      sim_.Execute("title-length " + std::to_string(Entre(5, 400)));
    }
  }

  std::string Invariants() {
    if (sim_.Termine()) return "the program ended";
    Melorama& m = sim_.Bot();
    const melo::Lecteur& l = m.lecteur;
    if (m.file.NbAttente < 0 || m.file.NbAttente > FileAttente::kCapacite) return "queue size";
    if (l.EnLecture != 0 && l.EnLecture != 1) return "EnLecture";
    if (m.pf.MPlayer.EtatLecture() == LecteurMedia::kEnLecture && l.EnLecture != 1) return "playing unknown to the bot";
    if (l.EnLecture == 1 && !m.minuteries.TimerLecture->Actif()) return "no end-of-title watch";
    if (m.biblio.FichiersRep.size() > 1001) return "listing buffer";
    if (m.biblio.IndexTitres.size() != static_cast<size_t>(m.biblio.NbTitresIndex) + 1) return "index";
    if (sim_.Salle().TexteChat().size() > (64u << 20)) return "chat text";
    return "";
  }

  fs::path dossier_;
  std::mt19937 gen_;
  sim::Simulateur sim_;
  long pas_ = 0;
  bool bloque_ = false;
};

void BM_Endurance72h(benchmark::State& state) {
  constexpr int64_t k1h = 3600LL * 1000, k72h = 72 * k1h;
  for (auto _ : state) {
    const fs::path d = DossierNeuf("endurance");
    fixtures::EcritFichier(d / "melorama.ini", "[Parametres]\r\nannonces=1\r\ntempoannonces=300\r\nantisilence=1\r\n");
    fixtures::EcritFichier(d / "annonces.txt", "[Texte]\r\n1=Annonce une\r\n2=Annonce deux\r\n");
    fixtures::EcritFichier(d / "rights.txt", "[Owners]\r\n1=Bob\r\n");
    Endurance e(d, 20261213);
    e.Demarre();
    state.counters["rss_debut_Mio"] = MemoireMio();
    std::string erreur = e.Joue(k1h);
    state.counters["rss_1h_Mio"] = MemoireMio();
    if (erreur.empty()) erreur = e.Joue(k72h);
    state.counters["rss_fin_Mio"] = MemoireMio();
    state.counters["pas"] = static_cast<double>(e.NbPas());
    fs::remove_all(d);
    if (!erreur.empty()) state.SkipWithError(erreur.c_str());
  }
}
BENCHMARK(BM_Endurance72h)->Iterations(1)->Unit(benchmark::kSecond);

// Start-up (the whole connection) with very large rights and announcements files.
void BM_DemarrageGrandsProfils(benchmark::State& state) {
  const fs::path d = DossierNeuf("profils");
  std::string droits = "[Owners]\r\n", annonces = "[Texte]\r\n";
  for (long k = 1; k <= state.range(0); ++k) {
    droits += std::to_string(k) + "=owner" + std::to_string(k) + "\r\n";
    annonces += std::to_string(k) + "=Annonce numero " + std::to_string(k) + "\r\n";
  }
  fixtures::EcritFichier(d / "rights.txt", droits);
  fixtures::EcritFichier(d / "annonces.txt", annonces);
  for (auto _ : state) {
    sim::Simulateur s(d, 1);
    s.Execute("start");
    benchmark::DoNotOptimize(s.Bot().droits.NbOwners());
  }
  fs::remove_all(d);
}
BENCHMARK(BM_DemarrageGrandsProfils)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// A title whose TIT2 frame claims 4 GiB, in a sparse file of 256 MiB with no
// frame header: the tag costs a bounded read; the duration search still
// walks the real file, as for any file without a header.
void BM_InfosTitreTagGeant(benchmark::State& state) {
  const fs::path d = fs::temp_directory_path() / ("melo_bench_geant_" + std::to_string(getpid()));
  fs::create_directories(d);
  const fs::path f = d / "geant.mp3";
  fixtures::EcritFichier(f, std::string("ID3\x03\0\0\x7F\x7F\x7F\x7FTIT2\xFF\xFF\xFF\xFF\0\0\0Titre", 29));
  fs::resize_file(f, uint64_t{256} << 20);
  const double avant = MemoireMio();
  for (auto _ : state) benchmark::DoNotOptimize(LitInfosTitre(f.string()));
  state.counters["rss_en_plus_Mio"] = MemoireMio() - avant;
  fs::remove_all(d);
}
BENCHMARK(BM_InfosTitreTagGeant)->Unit(benchmark::kMillisecond);

}  // namespace
