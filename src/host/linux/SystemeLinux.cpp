// The backends on Linux: libcurl, the mounts list, the player program.
#include <unistd.h>

#include "app/Profil.h"
#include "console/linux/DisquesLinux.h"
#include "host/Systeme.h"
#include "playback/LecteurDistant.h"
#include "playback/posix/CanalPosix.h"
#include "publishing/curl/ClientFtpCurl.h"
#include "support/Texte.h"

namespace melo::hote {

namespace {

// Used when the SoundFont key is blank; being absolute, it is not joined to the folder below.
constexpr const char* kSoundFontDefaut = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// If the link cannot be read, the error code is set, and the empty path makes the player program
// be looked up as a bare relative name.
std::filesystem::path DossierExecutable() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

}  // namespace

std::unique_ptr<ClientFtp> CreeClientFtp() { return std::make_unique<ClientFtpCurl>(); }
std::unique_ptr<Disques> CreeDisques() { return std::make_unique<DisquesLinux>(); }

std::unique_ptr<LecteurMedia> CreeLecteurReel(const std::filesystem::path& dossier, BoucleEvenements* boucle) {
  // No loop means no player: the header allows null here.
  if (!boucle) return nullptr;
  // The sound font: optional key SoundFont of [Parametres], relative to the
  // program folder.
  const std::string reglage = texte::Trim(LitIni("Parametres", "SoundFont", dossier / "melorama.ini"));
  std::filesystem::path soundFont = reglage.empty() ? kSoundFontDefaut : reglage;
  // For example, SoundFont=sf2/gm.sf2 with dossier /opt/melo gives /opt/melo/sf2/gm.sf2.
  if (soundFont.is_relative()) soundFont = dossier / soundFont;
  // The player program is looked for beside the running executable, not in dossier.
  const std::filesystem::path programme = DossierExecutable() / "melorama-lecteur";
  return std::make_unique<LecteurDistant>(
      std::make_unique<CanalPosix>(programme.string(), std::vector<std::string>{"--soundfont", soundFont.string()}),
      *boucle);
}

}  // namespace melo::hote
