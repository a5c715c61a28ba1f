#pragma once
// Crossing between the engine's thread and the windows' thread. The windows'
// thread never waits for the engine: it only posts to it. The engine (and the
// script runner) may wait for the windows, which always answer.
#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <future>
#include <type_traits>
#include <utility>

#include "app/qt/Guichet.h"

namespace melo {

// Runs f on g's thread without waiting.
inline void Poste(Guichet* g, std::function<void()> f) { g->Depose(std::move(f)); }

// Runs f on g's thread and returns its result; direct when already there.
// Once the application is closing down nothing crosses any more.
template <class F>
auto Attend(Guichet* g, F&& f) -> decltype(f()) {
  using R = decltype(f());
  if (QThread::currentThread() == g->thread()) return f();
  if constexpr (std::is_void_v<R>) {
    if (QCoreApplication::closingDown()) return;
    std::promise<void> fait;
    g->Depose([&] {
      f();
      fait.set_value();
    });
    fait.get_future().wait();
  } else {
    R r{};
    if (QCoreApplication::closingDown()) return r;
    std::promise<void> fait;
    g->Depose([&] {
      r = f();
      fait.set_value();
    });
    fait.get_future().wait();
    return r;
  }
}

}  // namespace melo
