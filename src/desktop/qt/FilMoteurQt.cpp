#include "desktop/qt/FilMoteurQt.h"

#include "app/qt/Traversee.h"

namespace melo::bureau {

FilMoteurQt::FilMoteurQt() : guichet_(std::make_unique<Guichet>()) { thread_.setObjectName(QStringLiteral("moteur")); }

FilMoteurQt::~FilMoteurQt() {
  Arrete({});
  // The thread is gone: its objects are deleted from here.
  boucle_.reset();
}

void FilMoteurQt::Demarre(std::function<void(BoucleEvenements&)> debut) {
  guichet_->moveToThread(&thread_);
  thread_.start();
  // The loop is built on the thread, so that its timers belong there.
  Poste([this, debut = std::move(debut)] {
    boucle_ = std::make_unique<BoucleQt>();
    debut(*boucle_);
  });
}

void FilMoteurQt::Poste(std::function<void()> f) { melo::Poste(guichet_.get(), std::move(f)); }

void FilMoteurQt::TourneModal() {
  QEventLoop boucle;
  modales_.push_back(&boucle);
  boucle.exec();
  modales_.pop_back();
}

void FilMoteurQt::QuitteModal() {
  if (!modales_.empty()) modales_.back()->quit();
}

void FilMoteurQt::ApresTic(std::function<void()> montre) { boucle_->Montre = std::move(montre); }

void FilMoteurQt::Arrete(std::function<void()> fin) {
  if (!thread_.isRunning()) return;
  Poste([this, fin = std::move(fin)] {
    if (fin) fin();
    boucle_.reset();
    thread_.quit();
  });
  thread_.wait();
}

}  // namespace melo::bureau
