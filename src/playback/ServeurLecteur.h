#pragma once
// The player program's side of the protocol: the bot's lines turned into
// calls on a media player, and the player's state told back. The program's
// main loop feeds it lines and calls Tic() often (every 50 ms or so).
#include <cstdint>
#include <functional>
#include <string>

#include "playback/LecteurMedia.h"

namespace melo {

class ServeurLecteur {
 public:
  ServeurLecteur(LecteurMedia& lecteur, std::function<void(const std::string&)> ecrit);

  // One line from the bot; false once it asked the program to end.
  bool Commande(const std::string& ligne);
  // Tells what changed since the last call; the position every 250 ms.
  void Tic(int64_t maintenantMs);

 private:
  void Joue(long numero, const std::string& chemin);

  LecteurMedia& lecteur_;
  std::function<void(const std::string&)> ecrit_;
  long numero_ = 0;   // the title on, 0 when none
  bool entendu_ = false;
  int64_t dernierePos_ = INT64_MIN / 2;
};

}  // namespace melo
