#pragma once
// Crossing between the engine's thread and the windows' thread. The windows'
// thread never waits for the engine: it only posts to it. The engine (and the
// script runner) may wait for the windows, which always answer.
//
// Qt's queues synchronise through code the thread sanitizer does not see, so
// each crossing tells it where the hand-over happens.
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace melo {

inline void Transmet([[maybe_unused]] void* jeton) {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(jeton);
#endif
}
inline void Recoit([[maybe_unused]] void* jeton) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(jeton);
#endif
}

// Runs f on ctx's thread without waiting.
inline void Poste(QObject* ctx, std::function<void()> f) {
  auto action = std::make_shared<std::function<void()>>(std::move(f));
  Transmet(action.get());
  QMetaObject::invokeMethod(
      ctx,
      [action] {
        Recoit(action.get());
        (*action)();
      },
      Qt::QueuedConnection);
}

// Runs f on ctx's thread and returns its result; direct when already there.
// Once the application is closing down nothing crosses any more.
template <class F>
auto Attend(QObject* ctx, F&& f) -> decltype(f()) {
  using R = decltype(f());
  if (QThread::currentThread() == ctx->thread()) return f();
  if constexpr (std::is_void_v<R>) {
    if (QCoreApplication::closingDown()) return;
    int jeton = 0;
    Transmet(&jeton);
    QMetaObject::invokeMethod(
        ctx,
        [&] {
          Recoit(&jeton);
          f();
          Transmet(&jeton);
        },
        Qt::BlockingQueuedConnection);
    Recoit(&jeton);
  } else {
    R r{};
    if (QCoreApplication::closingDown()) return r;
    Transmet(&r);
    QMetaObject::invokeMethod(
        ctx,
        [&] {
          Recoit(&r);
          r = f();
          Transmet(&r);
        },
        Qt::BlockingQueuedConnection);
    Recoit(&r);
    return r;
  }
}

}  // namespace melo
