// The backends on Linux: libcurl, the mounts list, the Qt media player when built.
#include "console/posix/DisquesPosix.h"
#include "host/Systeme.h"
#include "publishing/curl/ClientFtpCurl.h"
#ifdef MELO_LECTEUR_QT
#include "playback/qt/LecteurQt.h"
#endif

namespace melo::hote {

std::unique_ptr<ClientFtp> CreeClientFtp() { return std::make_unique<ClientFtpCurl>(); }
std::unique_ptr<Disques> CreeDisques() { return std::make_unique<DisquesPosix>(); }

std::unique_ptr<LecteurMedia> CreeLecteurReel(const std::filesystem::path& dossier, BoucleEvenements* boucle) {
#ifdef MELO_LECTEUR_QT
  return melo::CreeLecteurReel(dossier, boucle);
#else
  (void)dossier, (void)boucle;
  return nullptr;
#endif
}

}  // namespace melo::hote
