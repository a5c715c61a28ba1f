/*
 * Simulates playback with no sound. Play schedules a loop event at start plus the title's length,
 * and that event ends the title. Every Play, Stop and TermineTitre increases generation_, so an
 * event left from a stopped or replaced title finds a different generation and does nothing.
 */
#include "playback/LecteurSimule.h"

#include <cstdio>

#include "library/Mpeg.h"

namespace melo {

void LecteurSimule::ImposeDuree(int64_t ms) {
  DureeTitreMs = ms;
  DureeDuFichier = false;
}

// "mm:ss" as the title information reads it; at least one second, so that
// a title too short to read still plays.
int64_t LecteurSimule::DureeDe(const std::string& chemin) const {
  if (!DureeDuFichier) return DureeTitreMs;
  const std::string d = LitDuree(chemin);
  const size_t deux = d.find(':');
  if (deux == std::string::npos) return DureeTitreMs;
  // For example, "03:25" gives (3 × 60 + 25) × 1000 = 205000 ms. The "0" prefix lets an empty part
  // read as 0, so ":30" gives 30000.
  const int64_t ms = (std::stoll("0" + d.substr(0, deux)) * 60 + std::stoll("0" + d.substr(deux + 1))) * 1000;
  // "00:00" gives 1000.
  return ms > 0 ? ms : 1000;
}

void LecteurSimule::Play() {
  // A scripted failure applies to one Play only.
  if (EchecProchain) {
    EchecProchain = false;
    throw ErreurLecteur("the player cannot play " + url_);
  }
  if (url_.empty()) throw ErreurLecteur("no URL");
  ++generation_;
  enCours_ = url_;
  if (BlocageProchain) {
    BlocageProchain = false;
    // A stalled title stays in transition, with no end event and no position.
    etat_ = kTransition;
    return;
  }
  etat_ = kEnLecture;
  debut_ = boucle_.Maintenant();
  Signale("PLAY " + enCours_);
  const uint64_t g = generation_;
  boucle_.Programme(debut_ + DureeDe(enCours_), [this, g] {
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
  // Minutes are taken modulo 100 to keep two digits.
  std::snprintf(b, sizeof b, "%02d:%02d", static_cast<int>(s / 60 % 100), static_cast<int>(s % 60));
  return b;
}

}  // namespace melo
