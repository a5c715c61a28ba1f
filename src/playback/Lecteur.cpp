#include "playback/Lecteur.h"

#include "app/Melorama.h"

namespace melo {

// Placeholder bodies; the playback engine fills them.
void Lecteur::Reinitialise() {}
void Lecteur::timerplay_Timer() {}
void Lecteur::TimerLecture_Timer() {}
void Lecteur::JoueTitre(const std::string&, const std::string&) {}
void Lecteur::MPlayer_EndOfStream() {}
void Lecteur::RetourAttente() {}
void Lecteur::TirageAuto() {}

}  // namespace melo
