#pragma once
// The player program seen from the bot: a process with a line in and lines
// out. No call waits on the program: a frozen player cannot stop the bot.
#include <cstddef>
#include <string>
#include <vector>

namespace melo {

// Bytes read from a pipe, cut into the complete lines they hold, both ends of
// the channel alike.
class TamponLignes {
 public:
  // Lines longer than this are not the protocol's: the rest is dropped.
  static constexpr size_t kLigneMax = 64 * 1024;

  // The lines completed by `n` more bytes, without their '\n'.
  std::vector<std::string> Ajoute(const char* octets, size_t n) {
    reste_.append(octets, n);
    std::vector<std::string> lignes;
    size_t debut = 0;
    for (size_t fin; (fin = reste_.find('\n', debut)) != std::string::npos; debut = fin + 1) {
      lignes.push_back(reste_.substr(debut, fin - debut));
    }
    reste_.erase(0, debut);
    if (reste_.size() > kLigneMax) reste_.clear();
    return lignes;
  }
  void Vide() { reste_.clear(); }

 private:
  std::string reste_;
};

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
