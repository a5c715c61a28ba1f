#pragma once
// Crossing between the engine's thread and the windows' thread. The windows'
// thread never waits for the engine: it only posts to it. The engine (and the
// script runner) may wait for the windows, which always answer.
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <functional>
#include <type_traits>
#include <utility>

namespace melo::bureau {

// Runs f on ctx's thread without waiting.
inline void Poste(QObject* ctx, std::function<void()> f) {
  QMetaObject::invokeMethod(ctx, std::move(f), Qt::QueuedConnection);
}

// Runs f on ctx's thread and returns its result; direct when already there.
template <class F>
auto Attend(QObject* ctx, F&& f) -> decltype(f()) {
  using R = decltype(f());
  if (QThread::currentThread() == ctx->thread()) return f();
  if constexpr (std::is_void_v<R>) {
    QMetaObject::invokeMethod(ctx, std::forward<F>(f), Qt::BlockingQueuedConnection);
  } else {
    R r{};
    QMetaObject::invokeMethod(ctx, [&] { r = f(); }, Qt::BlockingQueuedConnection);
    return r;
  }
}

}  // namespace melo::bureau
