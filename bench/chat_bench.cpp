// The chat poll against a plain copy of the chat text, for histories of
// growing length: a poll with three new lines should cost about one copy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "chat/LignesChat.h"
#include "fixtures/PlateformeFactice.h"

namespace {

using namespace melo;

// The room's chat text, read whole as the client gives it.
struct FenetresChat : fixtures::FenetresFactices {
  // The room's whole chat text, built once by the Salon constructor; LongueurTexte reports its
  // size and LitTexte returns at most its first `max` characters.
  std::string chat;
  long LongueurTexte(Hwnd) override { return static_cast<long>(chat.size()); }
  std::string LitTexte(Hwnd, long max) override { return chat.substr(0, static_cast<size_t>(max)); }
};

// Each line ends with its own number, so for n lines the text of line n-3 appears exactly once:
// for 300 lines, "la 297" is not the start of any other line's number.
std::string Ligne(long i) { return "Bob  : une ligne ordinaire du salon, la " + std::to_string(i); }

struct Salon {
  explicit Salon(long nbLignes)
      : bot(Plateforme{boucle, fenetres, lecteur, dialogues, horloge, ftp, std::filesystem::temp_directory_path()}) {
    for (long i = 0; i < nbLignes; ++i) fenetres.chat += Ligne(i) + "\r\n";
    // three new lines at each poll
    const std::string_view chat = fenetres.chat;
    vu = RepereAuBout(chat.substr(0, chat.rfind(Ligne(nbLignes - 3))));
  }
  void Sondage() {
    // The marker is reset before every poll so that each iteration sees the same three new lines;
    // without this, every poll after the first would find nothing new.
    bot.chat.RepereVu = vu;
    bot.chat.boucle_Timer();
  }

  BoucleVirtuelle boucle;
  FenetresChat fenetres;
  fixtures::LecteurFactice lecteur;
  fixtures::DialoguesFactices dialogues;
  fixtures::HorlogeFactice horloge;
  fixtures::FtpFactice ftp;
  Melorama bot;
  RepereChat vu;
};

// One Salon per history length, built on first use and then shared by all three benchmarks.
// Building a million-line text therefore happens once, outside any timed loop, and the unique_ptr
// keeps each Salon at a fixed address.
Salon& SalonDe(long nbLignes) {
  static std::map<long, std::unique_ptr<Salon>> salons;
  auto& s = salons[nbLignes];
  if (!s) s = std::make_unique<Salon>(nbLignes);
  return *s;
}

void BM_CopieTexteChat(benchmark::State& state) {
  Salon& s = SalonDe(state.range(0));
  for (auto _ : state) {
    std::string copie = s.fenetres.chat;
    // Keeps the copy from being optimised away.
    benchmark::DoNotOptimize(copie.data());
  }
  // Chat size times iterations, the same figure as the poll reports, so the two throughputs can be
  // compared directly.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.fenetres.chat.size()));
}

void BM_SondageChat(benchmark::State& state) {
  Salon& s = SalonDe(state.range(0));
  for (auto _ : state) s.Sondage();
  // After the loop, the last line seen must be line n-1; otherwise the timings measured polls that
  // missed the new lines.
  if (s.bot.chat.DerniereLigneVue != Ligne(state.range(0) - 1)) state.SkipWithError("the poll did not see the new lines");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.fenetres.chat.size()));
}

// Both, alternated, timed by hand: the counter "ratio" is poll time over copy
// time.
void BM_SondageSurCopie(benchmark::State& state) {
  using Horloge = std::chrono::steady_clock;
  Salon& s = SalonDe(state.range(0));
  // Copy and poll times are summed over all iterations so that the ratio is computed from the
  // totals.
  Horloge::duration copie{}, sondage{};
  for (auto _ : state) {
    auto t0 = Horloge::now();
    {
      std::string c = s.fenetres.chat;
      benchmark::DoNotOptimize(c.data());
    }
    auto t1 = Horloge::now();
    s.Sondage();
    auto t2 = Horloge::now();
    copie += t1 - t0;
    sondage += t2 - t1;
    // With UseManualTime, only the poll's time is reported as the iteration time. The copy time is
    // used only in the ratio.
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  // A ratio near 1 means a poll costs about one copy of the text.
  state.counters["ratio"] = std::chrono::duration<double>(sondage) / std::chrono::duration<double>(copie);
}

}  // namespace

// Histories of 300 to 1,000,000 lines.
BENCHMARK(BM_CopieTexteChat)->Arg(300)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SondageChat)->Arg(300)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SondageSurCopie)->Arg(300)->Arg(1000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);
