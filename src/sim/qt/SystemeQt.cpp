// The runner on Linux: the real-time run on Qt timers, the player program
// heard through the host's choice of player. No real room window here.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/qt/BoucleQt.h"
#include "host/Systeme.h"
#include "sim/Systeme.h"

namespace melo::sim {

std::optional<int> EnTempsReel(const std::filesystem::path& dossier, const std::function<int(TempsReel&)>& execute) {
  int argc = 1;
  char nom[] = "melorama-sim";
  char* argv[] = {nom, nullptr};
  QCoreApplication app(argc, argv);
  BoucleQt boucle;
  std::unique_ptr<LecteurMedia> lecteur = hote::CreeLecteurReel(dossier, &boucle);
  TempsReel reel{boucle, *lecteur, [](int64_t ms) {
                   QEventLoop attente;
                   QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &attente, &QEventLoop::quit);
                   attente.exec();
                 }};
  return execute(reel);
}

FabriqueSalle FabriqueSalleReelle() { return {}; }

}  // namespace melo::sim
