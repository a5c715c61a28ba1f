#pragma once
// Where other threads hand work to the thread an object lives on. The queue
// is guarded by a standard mutex and Qt is only asked to wake the thread,
// with nothing of ours inside Qt's event: so the hand-over is one the thread
// sanitizer sees, and a race it reports is ours.
#include <QObject>
#include <functional>

#include "support/FilePostee.h"

namespace melo {

class Guichet : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Any thread: f runs on this object's thread, in the order given.
  void Depose(std::function<void()> f);

 private:
  Q_INVOKABLE void Vide();

  FilePostee file_;
};

}  // namespace melo
