// The rights and announcements readers: the input is both rights.txt and
// annonces.txt of a bot on do-nothing platforms; its last line is a nickname
// checked against the owners.
#include "Commun.h"
#include "fixtures/PlateformeFactice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  static fixtures::BotFactice b(fuzz::Dossier());
  const std::string_view entree = fuzz::Vue(d, n);
  fuzz::Ecrit(b.bot.FichierDroits(), entree);
  fuzz::Ecrit(b.bot.FichierAnnonces(), entree);
  b.bot.droits.LitDroits(b.bot.FichierDroits());
  b.bot.annonces.litannonces();
  const size_t fin = entree.rfind('\n');
  const std::string pseudo(fin == std::string_view::npos ? entree : entree.substr(fin + 1));
  const int r = b.bot.droits.EstOwner(pseudo);
  MELO_VERIFIE(r == 1 || r == 3);
  MELO_VERIFIE(b.bot.annonces.NbAnnonces == static_cast<int>(b.bot.annonces.ListeAnnonces.size()) - 1);
  // The rotation posts the loaded lines without reading past the list.
  b.bot.reglages.AnnoncesActives = true;
  b.bot.reglages.PeriodeAnnonces = 1;
  for (int i = 0; i < 3; ++i) b.bot.annonces.timerannonces_Timer();
  return 0;
}
