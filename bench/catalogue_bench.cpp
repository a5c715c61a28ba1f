// The list file alone, then the list file and the catalogue page, for the
// generated 25,000-title library: the page's cost is the difference. The
// sizes of both files are reported as counters.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fixtures/GrandeBibliotheque.h"
#include "fixtures/Mp3Factice.h"
#include "fixtures/PlateformeFactice.h"

namespace {

using namespace melo;

// Written once per run, removed at exit.
fixtures::DossierTemp& Grande() {
  static fixtures::DossierTemp d("bench_catalogue");
  static const bool ecrite = (fixtures::CreeGrandeBibliotheque(d.Chemin()), true);
  (void)ecrite;
  return d;
}

void Publication(benchmark::State& etat, bool page) {
  fixtures::BotFactice f(Grande().Chemin());
  f.bot.biblio.Init();
  f.bot.connexion.PseudoRobot = "Robot";
  f.bot.reglages.PageCatalogue = page;
  for (auto _ : etat) {
    if (!f.bot.publication.CreeListeFichiers()) etat.SkipWithError("list not written");
  }
  const auto& p = f.bot.publication;
  etat.counters["titres"] = f.bot.biblio.NbTitresIndex;
  etat.counters["octets_liste"] = static_cast<double>(std::filesystem::file_size(CheminFs(p.CheminFichierListe)));
  if (page) {
    const auto octets = static_cast<double>(std::filesystem::file_size(CheminFs(p.CheminFichierPage)));
    etat.counters["octets_page"] = octets;
    etat.counters["page_sur_liste"] = octets / etat.counters["octets_liste"];
  }
}

BENCHMARK_CAPTURE(Publication, ListeSeule, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Publication, ListeEtPage, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
