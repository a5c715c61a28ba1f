#pragma once
// Real-time waits of the player's tests and measures: the thread's events run
// meanwhile, as the bot's event loop would run them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace melo::test {

// Runs the thread's events until `fini` holds or `ms` have passed; returns
// the time taken in milliseconds.
inline qint64 Attend(int ms, const std::function<bool()>& fini) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms && !(fini && fini())) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return t.elapsed();
}

}  // namespace melo::test
