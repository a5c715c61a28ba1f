/*
 * Turns each parsed protocol line into calls on the media player, and on each Tic compares the
 * player's state with the title it started, writing playing, end, error and pos lines through
 * ecrit_. numero_ links the two paths: Joue sets it only after Play succeeds, and stop, quit, end
 * and error reset it to 0, which makes Tic return at once.
 */
#include "playback/ServeurLecteur.h"

#include "playback/ProtocoleLecteur.h"

namespace melo {

ServeurLecteur::ServeurLecteur(LecteurMedia& lecteur, std::function<void(const std::string&)> ecrit)
    : lecteur_(lecteur), ecrit_(std::move(ecrit)) {
  // The state is read at each tick: the end of stream needs no hook.
  lecteur_.FixeAutoStart(false);
}

bool ServeurLecteur::Commande(const std::string& ligne) {
  const auto m = protocole::Analyse(ligne);
  // A line that does not parse is ignored and the loop keeps going.
  if (!m) return true;
  if (m->verbe == "play") {
    Joue(m->numero, m->reste);
  } else if (m->verbe == "stop") {
    numero_ = 0;
    lecteur_.Stop();
  } else if (m->verbe == "volume") {
    lecteur_.FixeVolume(std::atoi(m->reste.c_str()));
  } else if (m->verbe == "quit") {
    numero_ = 0;
    lecteur_.Stop();
    return false;
  }
  return true;
}

void ServeurLecteur::Joue(long numero, const std::string& chemin) {
  // Cleared first so that if Play throws, Tic reports nothing for the old title.
  numero_ = 0;
  lecteur_.Stop();
  lecteur_.FixeURL(chemin);
  try {
    lecteur_.Play();
  } catch (const ErreurLecteur& e) {
    ecrit_(protocole::Ligne("error", numero, e.what()));
    return;
  }
  numero_ = numero;
  entendu_ = false;
  // Far in the past, so the first Tic sends a position at once; it is halved so that maintenantMs
  // minus it cannot overflow.
  dernierePos_ = INT64_MIN / 2;
}

void ServeurLecteur::Tic(int64_t maintenantMs) {
  if (numero_ == 0) return;
  const int etat = lecteur_.EtatLecture();
  if (etat == LecteurMedia::kEnLecture && !entendu_) {
    entendu_ = true;
    ecrit_(protocole::Ligne("playing", numero_));
  }
  if (etat == LecteurMedia::kTermine) {
    ecrit_(protocole::Ligne("end", numero_));
    numero_ = 0;
    return;
  }
  if (etat != LecteurMedia::kEnLecture && etat != LecteurMedia::kTransition) {
    ecrit_(protocole::Ligne("error", numero_, "the title stopped"));
    numero_ = 0;
    return;
  }
  if (maintenantMs - dernierePos_ >= protocole::kIntervallePosMs) {
    dernierePos_ = maintenantMs;
    ecrit_(protocole::Ligne("pos", numero_, lecteur_.PositionCourante()));
  }
}

}  // namespace melo
