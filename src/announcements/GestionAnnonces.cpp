#include "announcements/GestionAnnonces.h"

#include "app/Melorama.h"

namespace melo {

// Placeholder bodies; the announcements fill them.
void GestionAnnonces::litannonces() {}
void GestionAnnonces::timerannonces_Timer() {}
std::string GestionAnnonces::TexteAccueil(const std::string&) const { return ""; }

}  // namespace melo
