#pragma once
// The owners listed in rights.txt, section Owners, keys 1, 2, 3, ...
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace melo {

class Droits {
 public:
  std::vector<std::string> TableOwners;  // file order
  std::string ChaineOwners = "-";        // "-Bob-Ann-"

  int NbOwners() const { return static_cast<int>(TableOwners.size()); }
  // Reads keys 1, 2, ... until the first missing or empty one.
  void LitDroits(const std::filesystem::path& fichier);
  // 1 for an owner, 3 otherwise. Each owner is compared with the whole
  // nickname, without regard to case.
  int EstOwner(const std::string& pseudo) const;
};

}  // namespace melo
