// The backends on Windows: WinInet, the drive letters, MCI.
#include "console/win32/DisquesWin32.h"
#include "host/Systeme.h"
#include "playback/win32/LecteurMci.h"
#include "publishing/win32/ClientFtpWinInet.h"

namespace melo::hote {

std::unique_ptr<ClientFtp> CreeClientFtp() { return std::make_unique<ClientFtpWinInet>(); }
std::unique_ptr<Disques> CreeDisques() { return std::make_unique<DisquesWin32>(); }

std::unique_ptr<LecteurMedia> CreeLecteurReel(const std::filesystem::path&, BoucleEvenements*) {
  // MCI's notifications come to the calling thread's window messages.
  return std::make_unique<LecteurMci>();
}

}  // namespace melo::hote
