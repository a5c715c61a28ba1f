#pragma once
// The player program seen from the bot: a process with a line in and lines
// out. No call waits on the program: a frozen player cannot stop the bot.
#include <string>
#include <vector>

namespace melo {

class CanalLecteur {
 public:
  virtual ~CanalLecteur() = default;
  // Starts the program; false (with Erreur()) when it cannot be started.
  virtual bool Demarre() = 0;
  // Sends one line; false when the program is gone or its input is full.
  virtual bool Ecrit(const std::string& ligne) = 0;
  // The complete lines the program has written since the last call.
  virtual std::vector<std::string> Lit() = 0;
  // False once the program has ended or closed its output.
  virtual bool Vivant() = 0;
  // Ends the program at once (frozen or not) and reaps it.
  virtual void Termine() = 0;
  virtual std::string Erreur() const = 0;
};

}  // namespace melo
