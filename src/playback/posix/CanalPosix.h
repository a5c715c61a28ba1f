#pragma once
// The player program as a child process, its standard input and output on a
// socket pair: writing to a program that died cannot raise SIGPIPE, and no
// read or write ever blocks.
#include <sys/types.h>

#include <string>
#include <vector>

#include "playback/CanalLecteur.h"

namespace melo {

class CanalPosix : public CanalLecteur {
 public:
  CanalPosix(std::string programme, std::vector<std::string> arguments);
  ~CanalPosix() override;
  CanalPosix(const CanalPosix&) = delete;
  CanalPosix& operator=(const CanalPosix&) = delete;

  bool Demarre() override;
  bool Ecrit(const std::string& ligne) override;
  std::vector<std::string> Lit() override;
  bool Vivant() override;
  void Termine() override;
  std::string Erreur() const override { return erreur_; }

  pid_t Pid() const { return pid_; }

 private:
  std::string programme_;
  std::vector<std::string> arguments_;
  std::string erreur_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool fini_ = false;
  TamponLignes tampon_;
};

}  // namespace melo
