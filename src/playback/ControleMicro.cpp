/*
 * Timer handlers and a notice for talk control: periodic room lines driven by tick counters,
 * polling for a free microphone, and a single blocking notice.
 */
#include "playback/ControleMicro.h"

#include <limits>

#include "app/Melorama.h"
#include "support/Texte.h"

namespace melo {

void ControleMicro::Annonces_Timer() {
  // The counters stop at the int16_t maximum. The version line goes out every 2400 ticks, the
  // complaint every 120 while VoixBloquee.
  if (tempoversion < std::numeric_limits<int16_t>::max()) ++tempoversion;
  if (VoixBloquee && tempmicbloque < std::numeric_limits<int16_t>::max()) ++tempmicbloque;
  if (tempoversion >= 2400) {
    tempoversion = 0;
    m_.salle.EnvoieLigne(m_.PrefixeVersion + m_.VersionProgramme + m_.SuffixeVersion);
  }
  if (tempmicbloque >= 120) {
    m_.salle.EnvoieLigne(
        texte::A(":@ Mon voice est bloqué !! A quoi je sers ?  Débloquez moi, arrêtez-moi ou kickez-moi ! :@"));
    tempmicbloque = 0;
  }
}

void ControleMicro::AttenteMicro_Timer() {
  if (m_.salle.MicroOccupe()) return;
  m_.salle.PrendMicro();
  m_.minuteries.AttenteMicro->Arrete();
  m_.salle.MicroPris = true;
}

void ControleMicro::SignaleBlocage() {
  if (!BlocageSignale) {
    m_.salle.EnvoieLigne(texte::A("(*) Micro bloqué !! - Melorama en pause - Programmation de l'usager en cours "
                                  "de diffusion annulée (*)"));
    BlocageSignale = true;
    m_.file.effaceproguser(m_.lecteur.DemandeurEnCours);
  }
  // Every call turns automatic mode off; the notice and the clearing happen only once.
  m_.lecteur.ModeAuto = false;
}

}  // namespace melo
