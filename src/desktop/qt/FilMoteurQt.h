#pragma once
// The engine's thread in the Qt program: a QThread running the engine's
// loop of Qt timers (BoucleQt), so that the real player, whose Qt objects
// live there, gets its events; nested QEventLoops for the modal attach form
// and chooser.
#include <QEventLoop>
#include <QThread>
#include <memory>
#include <vector>

#include "app/qt/BoucleQt.h"
#include "app/qt/Guichet.h"
#include "host/FilMoteur.h"

namespace melo::bureau {

class FilMoteurQt : public hote::FilMoteur {
 public:
  FilMoteurQt();
  ~FilMoteurQt() override;
  void Demarre(std::function<void(BoucleEvenements&)> debut) override;
  void Poste(std::function<void()> f) override;
  void TourneModal() override;
  void QuitteModal() override;
  void ApresTic(std::function<void()> montre) override;
  void Arrete(std::function<void()> fin) override;

 private:
  QThread thread_;
  std::unique_ptr<Guichet> guichet_;  // on the engine's thread once started
  std::unique_ptr<BoucleQt> boucle_;   // built and destroyed there
  std::vector<QEventLoop*> modales_;
};

}  // namespace melo::bureau
