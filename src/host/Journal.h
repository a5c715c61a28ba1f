#pragma once
// The event lines of a run (ROOM, PM, CHAT, BOX, ANSWER, TALK, PLAY, END,
// STOPPED, CHOOSER, EXIT, STATE, QUEUE), stamped with real seconds since the
// start, written from any thread, in the scenario runner's format.
#include <QElapsedTimer>
#include <cstdio>
#include <mutex>
#include <string>

namespace melo::bureau {

class Journal {
 public:
  Journal() { debut_.start(); }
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
  QElapsedTimer debut_;
};

}  // namespace melo::bureau
