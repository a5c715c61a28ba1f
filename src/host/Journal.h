#pragma once
// The event lines of a run (ROOM, PM, CHAT, BOX, ANSWER, TALK, PLAY, END,
// STOPPED, CHOOSER, EXIT, STATE, QUEUE), stamped with real seconds since the
// start, written from any thread, in the scenario runner's format.
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace melo::hote {

class Journal {
 public:
  Journal() = default;
  ~Journal();
  // "" for none, "-" for standard output. False when the file cannot be written.
  bool Ouvre(const std::string& chemin);
  bool Actif() const { return f_ != nullptr; }
  void Ecrit(const std::string& evenementUtf8);
  void Vide();

 private:
  std::mutex m_;
  std::FILE* f_ = nullptr;
  bool proprietaire_ = false;
  std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

}  // namespace melo::hote
