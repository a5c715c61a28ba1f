#include "sim/LecteurSimule.h"

#include <cstdio>

namespace melo::sim {

void LecteurSimule::Play() {
  if (EchecProchain) {
    EchecProchain = false;
    throw ErreurLecteur("the player cannot play " + url_);
  }
  if (url_.empty()) throw ErreurLecteur("no URL");
  ++generation_;
  enCours_ = url_;
  if (BlocageProchain) {
    BlocageProchain = false;
    etat_ = kTransition;
    return;
  }
  etat_ = kEnLecture;
  debut_ = boucle_.Maintenant();
  Signale("PLAY " + enCours_);
  const uint64_t g = generation_;
  boucle_.Programme(debut_ + DureeTitreMs, [this, g] {
    if (g == generation_ && etat_ == kEnLecture) TermineTitre();
  });
}

void LecteurSimule::TermineTitre() {
  if (etat_ != kEnLecture) return;
  ++generation_;
  etat_ = kTermine;
  Signale("END " + enCours_);
  if (FinDeFlux) FinDeFlux();
}

void LecteurSimule::Stop() {
  ++generation_;
  if (etat_ == kEnLecture) Signale("STOPPED " + enCours_);
  if (etat_ != 0) etat_ = kArrete;
}

std::string LecteurSimule::PositionCourante() const {
  if (etat_ != kEnLecture) return "";
  const int64_t s = (boucle_.Maintenant() - debut_) / 1000;
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d", static_cast<int>(s / 60 % 100), static_cast<int>(s % 60));
  return b;
}

}  // namespace melo::sim
