// Feeds every file named on the command line, or found in the folders named
// there, once to the fuzz entry point. A folder that does not exist is
// skipped (a target may have no saved finding yet).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> fichiers;
  for (int i = 1; i < argc; ++i) {
    fs::path p(argv[i]);
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      for (const auto& e : fs::directory_iterator(p))
        if (e.is_regular_file()) fichiers.push_back(e.path());
    } else if (fs::is_regular_file(p, ec)) {
      fichiers.push_back(p);
    }
  }
  std::sort(fichiers.begin(), fichiers.end());
  for (const fs::path& f : fichiers) {
    std::ifstream in(f, std::ios::binary);
    std::string octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "cannot read %s\n", f.c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
  }
  std::printf("%zu inputs replayed\n", fichiers.size());
  return fichiers.empty() ? 1 : 0;
}
