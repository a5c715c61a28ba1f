/*
 * Runs the engine's loop on Qt. Each timer is a QTimer whose timeouts run on the thread of the
 * Guichet context, and ticks, forced ticks and scheduled actions all pass through Traite. Traite
 * counts nesting so Montre runs only when the outermost handler returns. Programme turns an
 * absolute time on the elapsed clock into a single-shot delay, and the loop owns every timer it
 * creates for its whole lifetime.
 */
#include "app/qt/BoucleQt.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace melo {

class BoucleQt::MinuterieQt : public Minuterie {
 public:
  MinuterieQt(BoucleQt& b, std::string nom, int intervalle, std::function<void()> tic)
      : b_(b), intervalle_(std::max(intervalle, 1)), tic_(std::move(tic)) {
    timer_.setObjectName(QString::fromStdString(nom));
    timer_.setInterval(intervalle_);
    // With contexte_ as the context, the timeout lambda runs on that object's thread and is
    // dropped when contexte_ is destroyed.
    QObject::connect(&timer_, &QTimer::timeout, &b.contexte_, [this] { b_.Traite(tic_); });
  }
  void Demarre() override {
    // Calling start() on an active QTimer restarts it, which would push back the next tick, so an
    // active timer is left alone.
    if (!timer_.isActive()) timer_.start();
  }
  void Arrete() override { timer_.stop(); }
  bool Actif() const override { return timer_.isActive(); }
  int Intervalle() const override { return intervalle_; }
  void Declenche() override { b_.Traite(tic_); }

 private:
  BoucleQt& b_;
  int intervalle_;
  std::function<void()> tic_;
  QTimer timer_;
};

BoucleQt::BoucleQt() { debut_.start(); }
BoucleQt::~BoucleQt() = default;

void BoucleQt::Traite(const std::function<void()>& action) {
  // The depth keeps a handler that runs a nested loop from calling Montre midway; only depth zero
  // shows.
  ++profondeur_;
  action();
  --profondeur_;
  if (profondeur_ == 0 && Montre) Montre();
}

void BoucleQt::Attendre(int ms) {
  if (Montre) Montre();
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void BoucleQt::LaisserPasser() {
  if (Montre) Montre();
  QCoreApplication::processEvents();
}

Minuterie* BoucleQt::CreeMinuterie(std::string nom, int intervalleMs, std::function<void()> tic) {
  minuteries_.push_back(std::make_unique<MinuterieQt>(*this, std::move(nom), intervalleMs, std::move(tic)));
  return minuteries_.back().get();
}

void BoucleQt::Programme(int64_t quand, std::function<void()> action) {
  // For example, quand 1500 with Maintenant 1200 gives 300 ms, and a time already past gives 0.
  const int64_t delai = std::max<int64_t>(quand - Maintenant(), 0);
  // The delay is capped at INT32_MAX because singleShot takes an int.
  QTimer::singleShot(static_cast<int>(std::min<int64_t>(delai, INT32_MAX)), &contexte_,
                     [this, a = std::move(action)] { Traite(a); });
}

}  // namespace melo
