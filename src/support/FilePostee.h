#pragma once
// Calls handed over by other threads to the thread that runs them, in the
// order given, under a standard mutex (which the thread sanitizer sees).
// Waking that thread is the toolkit's business.
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace melo {

class FilePostee {
 public:
  // Any thread.
  void Depose(std::function<void()> f) {
    std::lock_guard<std::mutex> l(verrou_);
    file_.push_back(std::move(f));
  }
  // The running thread: the oldest call, or none.
  std::optional<std::function<void()>> Suivant() {
    std::lock_guard<std::mutex> l(verrou_);
    if (file_.empty()) return std::nullopt;
    std::function<void()> f = std::move(file_.front());
    file_.pop_front();
    return f;
  }
  // The running thread: every call, those handed over meanwhile included.
  void Vide() {
    while (auto f = Suivant()) (*f)();
  }

 private:
  std::mutex verrou_;
  std::deque<std::function<void()>> file_;
};

}  // namespace melo
