#pragma once
// The lines the bot and its player program exchange over the program's
// standard input and output, one message per line:
//
//   bot -> player                     player -> bot
//   play N PATH   start title N       ready           started, listening
//   stop          stop the title      error N TEXT    title N cannot play
//   volume V      0..100              playing N       title N is heard
//   quit          end the program     pos N MM:SS     while N is on (250 ms)
//                                     end N           title N ended
//
// N numbers the titles: a line about an earlier title, still in the pipe
// when the bot moved on, is told apart. "pos" doubles as the heartbeat.
#include <optional>
#include <string>

namespace melo::protocole {

constexpr int kIntervallePosMs = 250;

struct Message {
  std::string verbe;  // "play", "pos", "end", ...
  long numero = 0;    // the title's number, where the verb has one
  std::string reste;  // path, text or position; the volume for "volume"
};

// Null for a line that is not a message (unknown verb, missing number).
std::optional<Message> Analyse(const std::string& ligne);

std::string Ligne(const std::string& verbe, long numero, const std::string& reste = "");
std::string Ligne(const std::string& verbe);

}  // namespace melo::protocole
