#include "app/qt/Guichet.h"

namespace melo {

void Guichet::Depose(std::function<void()> f) {
  {
    std::lock_guard<std::mutex> l(verrou_);
    file_.push_back(std::move(f));
  }
  QMetaObject::invokeMethod(this, "Vide", Qt::QueuedConnection);
}

// One call per deposit, one task per call: a task that runs a nested loop
// lets the next ones run inside it, as queued messages would.
void Guichet::Vide() {
  std::function<void()> f;
  {
    std::lock_guard<std::mutex> l(verrou_);
    if (file_.empty()) return;
    f = std::move(file_.front());
    file_.pop_front();
  }
  f();
}

}  // namespace melo
