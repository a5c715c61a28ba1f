#pragma once
// The chooser's drives on Linux: "/" and the mount point of every disk
// (removable media included), from /proc/self/mounts.
#include <string>
#include <vector>

#include "console/DirPathShell.h"

namespace melo {

class DisquesLinux : public Disques {
 public:
  std::vector<std::string> Lecteurs() override;
  bool Lisible(const std::string& dossier) override;
};

// The mount points of a /proc/self/mounts text that are disks ("/" first,
// then in file order, each once; octal escapes such as \040 decoded).
std::vector<std::string> PointsDeMontage(const std::string& mounts);

}  // namespace melo
