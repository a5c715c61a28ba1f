// The backends on Windows: WinInet, the drive letters, the player program.
#include <windows.h>

#include "console/win32/DisquesWin32.h"
#include "host/Systeme.h"
#include "playback/LecteurDistant.h"
#include "playback/win32/CanalWin32.h"
#include "publishing/win32/ClientFtpWinInet.h"

namespace melo::hote {

namespace {

std::filesystem::path DossierExecutable() {
  std::wstring chemin(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
    if (n < chemin.size()) {
      chemin.resize(n);
      break;
    }
    chemin.resize(chemin.size() * 2);  // cut short: a longer path
  }
  return std::filesystem::path(chemin).parent_path();
}

}  // namespace

std::unique_ptr<ClientFtp> CreeClientFtp() { return std::make_unique<ClientFtpWinInet>(); }
std::unique_ptr<Disques> CreeDisques() { return std::make_unique<DisquesWin32>(); }

std::unique_ptr<LecteurMedia> CreeLecteurReel(const std::filesystem::path&, BoucleEvenements* boucle) {
  if (!boucle) return nullptr;
  // MCI runs in melorama-lecteur.exe, beside this program.
  auto canal = std::make_unique<CanalWin32>(DossierExecutable() / L"melorama-lecteur.exe", std::vector<std::wstring>{});
  return std::make_unique<LecteurDistant>(std::move(canal), *boucle);
}

}  // namespace melo::hote
