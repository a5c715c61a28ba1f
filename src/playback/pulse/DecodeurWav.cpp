// RIFF/WAVE: PCM of 8 to 32 bits and IEEE floats, any rate and channel count.
// Sizes are taken from the file, never trusted beyond its end.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "playback/LecteurMedia.h"
#include "playback/pulse/Decodeur.h"

namespace melo {

namespace {

constexpr uint16_t kPcm = 1, kFlottant = 3, kExtensible = 0xFFFE;

// Reads `octets` bytes as little-endian, last byte first: for bytes 0x10 0x27, v becomes 0x27,
// then 0x2710 = 10000.
uint32_t Petit(const unsigned char* p, int octets) {
  uint32_t v = 0;
  for (int i = octets - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// The constructor parses chunks up to the start of the data and leaves the stream there; Lit then
// reads whole frames until restantes_ reaches 0.
class DecodeurWav : public Decodeur {
 public:
  explicit DecodeurWav(const std::filesystem::path& chemin) : f_(chemin, std::ios::binary) {
    if (!f_) throw ErreurLecteur("cannot open the WAV file");
    std::error_code ec;
    const uint64_t taille = std::filesystem::file_size(chemin, ec);
    unsigned char riff[12];
    if (!f_.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4)) {
      throw ErreurLecteur("not a RIFF/WAVE file");
    }
    LitMorceaux(taille);
  }

  size_t Lit(float* trames, size_t nombre) override {
    // Never asks for more than the frames left in the data chunk, so bytes of any chunk after it
    // are never decoded.
    const size_t voulues = std::min<uint64_t>(nombre, restantes_);
    if (voulues == 0) return 0;
    octets_.resize(voulues * bloc_);
    f_.read(reinterpret_cast<char*>(octets_.data()), static_cast<std::streamsize>(octets_.size()));
    const size_t lues = static_cast<size_t>(f_.gcount()) / bloc_;
    // A short read, from a file shorter than announced, keeps only whole frames and sets
    // restantes_ to 0, so the next call returns 0 and ends the title.
    restantes_ = lues < voulues ? 0 : restantes_ - lues;
    Convertit(trames, lues);
    return lues;
  }

 private:
  // Walks chunk headers (a 4-byte id, then a 4-byte little-endian length) until the data chunk,
  // skipping every other chunk; fmt must come before data.
  void LitMorceaux(uint64_t taille) {
    bool format = false;
    for (;;) {
      unsigned char t[8];
      if (!f_.read(reinterpret_cast<char*>(t), 8)) throw ErreurLecteur("no data in the WAV file");
      const uint32_t longueur = Petit(t + 4, 4);
      // debut is where the chunk's body starts; a skip goes to debut plus the length.
      const uint64_t debut = static_cast<uint64_t>(f_.tellg());
      if (!std::memcmp(t, "fmt ", 4)) {
        LitFormat(longueur);
        format = true;
      } else if (!std::memcmp(t, "data", 4)) {
        if (!format) throw ErreurLecteur("WAV data before its format");
        // A size beyond the file (or a stream's 0xFFFFFFFF): what is there.
        const uint64_t donnees = std::min<uint64_t>(longueur, taille > debut ? taille - debut : 0);
        restantes_ = donnees / bloc_;
        return;
      }
      // Chunk bodies are padded to an even length: a 7-byte chunk is skipped as 8 bytes.
      f_.seekg(static_cast<std::streamoff>(debut + longueur + (longueur & 1)));
      // A chunk said to run past the end of the file stops the walk with an error.
      if (!f_ || debut + longueur > taille) throw ErreurLecteur("no data in the WAV file");
    }
  }

  void LitFormat(uint32_t longueur) {
    unsigned char m[40] = {};
    // At most 40 bytes are read; a chunk of 16 to 39 bytes leaves the rest of m at zero.
    if (longueur < 16 || !f_.read(reinterpret_cast<char*>(m), std::min<uint32_t>(longueur, sizeof m))) {
      throw ErreurLecteur("damaged WAV format");
    }
    genre_ = static_cast<uint16_t>(Petit(m, 2));
    // For the extensible layout, the real sample type is the first two bytes of the subformat at
    // offset 24.
    if (genre_ == kExtensible && longueur >= 26) genre_ = static_cast<uint16_t>(Petit(m + 24, 2));
    canaux = static_cast<int>(Petit(m + 2, 2));
    frequence = static_cast<int>(Petit(m + 4, 4));
    bits_ = static_cast<int>(Petit(m + 14, 2));
    const bool pcm = genre_ == kPcm && (bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32);
    const bool flottant = genre_ == kFlottant && (bits_ == 32 || bits_ == 64);
    if (!pcm && !flottant) throw ErreurLecteur("unsupported WAV encoding");
    if (canaux < 1 || canaux > 32 || frequence < 1000 || frequence > 384000) throw ErreurLecteur("damaged WAV format");
    // Bytes per frame: 2 channels of 24 bits give 6.
    bloc_ = static_cast<size_t>(canaux) * static_cast<size_t>(bits_ / 8);
  }

  void Convertit(float* trames, size_t lues) const {
    const size_t n = lues * static_cast<size_t>(canaux);
    const int octets = bits_ / 8;
    const unsigned char* p = octets_.data();
    for (size_t i = 0; i < n; ++i, p += octets) trames[i] = Echantillon(p);
  }

  float Echantillon(const unsigned char* p) const {
    if (genre_ == kFlottant) {
      if (bits_ == 32) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
      }
      double d;
      std::memcpy(&d, p, 8);
      return static_cast<float>(d);
    }
    // 8-bit PCM is unsigned, with 128 as silence: 0 gives -1.0 and 255 gives about 0.992.
    if (bits_ == 8) return (static_cast<int>(p[0]) - 128) / 128.0f;
    // Signed little-endian: placed at the top of 32 bits, then scaled.
    const uint32_t v = Petit(p, bits_ / 8) << (32 - bits_);
    // For 24 bits, 0x800000 shifted left by 8 is 0x80000000, read as INT32_MIN, which gives -1.0.
    return static_cast<float>(static_cast<int32_t>(v)) / 2147483648.0f;
  }

  std::ifstream f_;
  uint16_t genre_ = 0;
  int bits_ = 0;
  size_t bloc_ = 1;
  uint64_t restantes_ = 0;
  std::vector<unsigned char> octets_;
};

}  // namespace

std::unique_ptr<Decodeur> OuvreWav(const std::filesystem::path& chemin) { return std::make_unique<DecodeurWav>(chemin); }

}  // namespace melo
