#pragma once
// The backends of this system, chosen here once for every program: the FTP
// client, the chooser's drives, the real media player. One implementation
// file per system (linux/, win32/).
#include <filesystem>
#include <memory>

#include "app/BoucleEvenements.h"
#include "console/DirPathShell.h"
#include "playback/LecteurMedia.h"
#include "publishing/ClientFtp.h"

namespace melo::hote {

std::unique_ptr<ClientFtp> CreeClientFtp();
std::unique_ptr<Disques> CreeDisques();
// The player that is heard, living on the calling thread (which must run the
// loop `boucle`); null where this build has none.
std::unique_ptr<LecteurMedia> CreeLecteurReel(const std::filesystem::path& dossier, BoucleEvenements* boucle);

}  // namespace melo::hote
