#include "announcements/GestionAnnonces.h"

#include <limits>

#include "app/Melorama.h"
#include "app/Profil.h"
#include "support/Texte.h"

namespace melo {

namespace {
const char* const kSection = "Texte";
}

void GestionAnnonces::litannonces() {
  ListeAnnonces.assign(1, "");
  NbAnnonces = 0;
  const auto fichier = m_.FichierAnnonces();
  if (!FichierExiste(fichier)) {
    m_.reglages.AnnoncesActives = false;
    return;
  }
  // Keys run from "1" without gap; the first empty one ends the list. The
  // table grows with the file, up to what the 16-bit count can hold.
  const ProfilLu profil(fichier);
  std::string valeur = profil.Valeur(kSection, "1");
  if (valeur.empty()) {
    m_.reglages.AnnoncesActives = false;
    return;
  }
  int n = 1;
  while (!valeur.empty()) {
    ListeAnnonces.push_back(valeur);
    if (n == std::numeric_limits<int16_t>::max()) break;
    ++n;
    valeur = profil.Valeur(kSection, texte::Dec(n));
  }
  NbAnnonces = static_cast<int16_t>(ListeAnnonces.size() - 1);
}

void GestionAnnonces::Active(bool actives) {
  m_.reglages.AnnoncesActives = actives;
  if (actives)
    m_.minuteries.timerannonces->Demarre();
  else
    m_.minuteries.timerannonces->Arrete();
}

void GestionAnnonces::timerannonces_Timer() {
  if (!m_.reglages.AnnoncesActives) return;
  ++timer_annonce;
  if (timer_annonce < m_.reglages.PeriodeAnnonces) return;
  // The editor may have shortened the list under the current position.
  if (IndexAnnonce >= NbAnnonces) IndexAnnonce = 0;
  // Nothing loaded yet (the bot still attaching): nothing to post, the count
  // starts again.
  if (NbAnnonces > 0) {
    ++IndexAnnonce;
    if (IndexAnnonce < static_cast<int>(ListeAnnonces.size())) m_.salle.EnvoieLigne(ListeAnnonces[IndexAnnonce]);
  }
  timer_annonce = 0;
}

std::string GestionAnnonces::TexteAccueil(const std::string& nom) const {
  const std::string& phrase = m_.reglages.PhraseBienvenue;
  if (!texte::Contient(phrase, "$N")) return phrase;
  return texte::Remplace(phrase, "$N", nom + " ");
}

}  // namespace melo
