#pragma once
// The chooser's drives on Windows: every drive letter in use (fixed,
// removable, network, CD), empty drives included; those read as unreadable
// until a medium is in.
#include <string>
#include <vector>

#include "console/DirPathShell.h"

namespace melo {

class DisquesWin32 : public Disques {
 public:
  std::vector<std::string> Lecteurs() override;  // "C:\", "D:\", ...
  bool Lisible(const std::string& dossier) override;
};

}  // namespace melo
