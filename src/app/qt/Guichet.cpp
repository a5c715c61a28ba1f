#include "app/qt/Guichet.h"

namespace melo {

void Guichet::Depose(std::function<void()> f) {
  file_.Depose(std::move(f));
  QMetaObject::invokeMethod(this, "Vide", Qt::QueuedConnection);
}

// One call per deposit, one task per call: a task that runs a nested loop
// lets the next ones run inside it, as queued messages would.
void Guichet::Vide() {
  if (auto f = file_.Suivant()) (*f)();
}

}  // namespace melo
