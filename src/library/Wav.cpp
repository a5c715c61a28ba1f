#include "library/Wav.h"

#include <algorithm>
#include <cstdint>

#include "library/FichierOctets.h"
#include "library/Mpeg.h"

namespace melo {
namespace {

// Chunks looked at before giving up: real files have a handful before their
// data, and a file of tiny chunks must not be walked to its end.
constexpr int kMorceauxMax = 256;

uint32_t Petit32(std::string_view o, size_t pos) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(o[pos + i]);
  return v;
}

}  // namespace

bool EstWav(std::string_view debut) {
  return debut.size() >= 12 && debut.substr(0, 4) == "RIFF" && debut.substr(8, 4) == "WAVE";
}

std::optional<double> SecondesWav(FichierOctets& f) {
  const int64_t L = f.Taille();
  std::optional<uint32_t> debit;  // bytes a second
  std::optional<int64_t> donnees;
  int64_t pos = 12;
  for (int n = 0; n < kMorceauxMax && !(debit && donnees); ++n) {
    const std::string_view entete = f.Vue(pos, 8);
    if (entete.size() < 8) break;
    const std::string_view id = entete.substr(0, 4);
    const int64_t taille = Petit32(entete, 4), corps = pos + 8;
    if (id == "fmt ") {
      const std::string_view fmt = f.Vue(corps, 16);
      if (taille < 16 || fmt.size() < 16) return std::nullopt;
      debit = Petit32(fmt, 8);
    } else if (id == "data") {
      donnees = std::min(taille, L - corps);
    }
    pos = corps + taille + (taille & 1);  // a chunk of odd size is followed by a pad byte
  }
  if (!debit || !donnees || *debit == 0) return std::nullopt;
  return static_cast<double>(*donnees) / *debit;
}

std::string DureeWav(FichierOctets& f) {
  if (!EstWav(f.Vue(0, 12))) return DureeMpeg(f);
  const std::optional<double> s = SecondesWav(f);
  return s ? TexteDuree(*s) : "";
}

}  // namespace melo
