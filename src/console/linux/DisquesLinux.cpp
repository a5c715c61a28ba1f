/*
 * Supplies the chooser's drives on Linux. Lecteurs reads /proc/self/mounts whole, and
 * PointsDeMontage keeps the mount points of /dev/ block devices other than loop devices. Lisible
 * tests whether a directory iterator can be opened.
 */
#include "console/linux/DisquesLinux.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace melo {

namespace {

// "\040" and the other octal escapes of the mounts file.
std::string Decode(const std::string& champ) {
  std::string r;
  for (size_t i = 0; i < champ.size(); ++i) {
    // An escape needs a backslash followed by three octal digits: "my\040disk" becomes "my disk",
    // since 0*64+4*8+0 = 32, the code of a space. Any other backslash is copied as it is.
    if (champ[i] == '\\' && i + 3 < champ.size() &&
        std::all_of(champ.begin() + static_cast<long>(i) + 1, champ.begin() + static_cast<long>(i) + 4,
                    [](char c) { return c >= '0' && c <= '7'; })) {
      r += static_cast<char>((champ[i + 1] - '0') * 64 + (champ[i + 2] - '0') * 8 + (champ[i + 3] - '0'));
      i += 3;
    } else {
      r += champ[i];
    }
  }
  return r;
}

}  // namespace

std::vector<std::string> PointsDeMontage(const std::string& mounts) {
  // "/" always comes first, even when the text does not list it.
  std::vector<std::string> points{"/"};
  std::istringstream in(mounts);
  std::string ligne;
  while (std::getline(in, ligne)) {
    std::istringstream champs(ligne);
    std::string source, point;
    // Lines with fewer than two fields are skipped.
    if (!(champs >> source >> point)) continue;
    // A disk is a block device; loop devices are images mounted by packages.
    if (source.rfind("/dev/", 0) != 0 || source.rfind("/dev/loop", 0) == 0) continue;
    point = Decode(point);
    // A mount point that appears twice, "/" included, is kept once, at its first place.
    if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
  }
  return points;
}

std::vector<std::string> DisquesLinux::Lecteurs() {
  std::ifstream f("/proc/self/mounts");
  // If the file cannot be opened, the text is empty and only "/" is returned.
  std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return PointsDeMontage(contenu);
}

bool DisquesLinux::Lisible(const std::string& dossier) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dossier, ec);
  // Opening the iterator is enough; any error makes the folder unreadable.
  return !ec;
}

}  // namespace melo
