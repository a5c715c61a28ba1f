#pragma once
// Helpers shared by the fuzz targets.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace melo::fuzz {

inline std::string_view Vue(const uint8_t* d, size_t n) { return {reinterpret_cast<const char*>(d), n}; }

// A folder of this process, made once: targets write the same few file names
// again at every input. In memory when the system has /dev/shm (ten times
// the executions per second of a disk folder).
inline const std::filesystem::path& Dossier() {
  static const std::filesystem::path d = [] {
    std::error_code ec;
    const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                    : std::filesystem::temp_directory_path();
    auto p = base / ("melo-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  // Removed when the process ends normally.
  static const struct Menage {
    ~Menage() {
      std::error_code ec;
      std::filesystem::remove_all(d, ec);
    }
  } menage;
  return d;
}

inline void Ecrit(const std::filesystem::path& f, std::string_view octets) {
  std::ofstream(f, std::ios::binary | std::ios::trunc).write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// The input written as a file of the process's folder; its path.
inline std::string EnFichier(std::string_view octets, const char* nom = "entree.mp3") {
  std::filesystem::path f = Dossier() / nom;
  Ecrit(f, octets);
  return f.string();
}

// Cuts `reste` at the first `sep`: what comes before, and `reste` keeps what follows.
inline std::string_view Coupe(std::string_view& reste, char sep = '\n') {
  size_t p = reste.find(sep);
  std::string_view avant = reste.substr(0, p);
  reste = p == std::string_view::npos ? std::string_view() : reste.substr(p + 1);
  return avant;
}

// A failed property: abort, so both libFuzzer and the replay report it.
#define MELO_VERIFIE(c)                                                       \
  do {                                                                        \
    if (!(c)) {                                                               \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #c); \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

}  // namespace melo::fuzz
