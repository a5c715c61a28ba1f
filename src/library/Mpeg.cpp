/*
 * Estimates a file's duration as its size over the bit rate of its first valid MPEG frame header.
 * DureeMpeg scans 4 KiB blocks with PremierePaire, decodes the candidate with LitEnteteMpeg
 * against TableDebits and formats the seconds with TexteDuree. LitDuree chooses the reader from
 * the format table by the first bytes alone.
 */
#include "library/Mpeg.h"

#include <cstring>

#include "library/FichierOctets.h"
#include "library/FormatsAudio.h"
#include "support/Texte.h"

namespace melo {
namespace {

constexpr int64_t kBloc = 4096;

// Offset of the earliest FF F3, FF FA or FF FB pair lying wholly in the block, or -1.
int64_t PremierePaire(std::string_view bloc) {
  const char* d = bloc.data();
  size_t n = bloc.size();
  for (const void* q = std::memchr(d, 0xFF, n); q;) {
    size_t i = static_cast<size_t>(static_cast<const char*>(q) - d);
    if (i + 1 >= n) return -1;
    unsigned char b = static_cast<unsigned char>(d[i + 1]);
    if (b == 0xF3 || b == 0xFA || b == 0xFB) return static_cast<int64_t>(i);
    q = std::memchr(d + i + 1, 0xFF, n - i - 1);
  }
  return -1;
}

std::string DeuxChiffres(int64_t v) { return v < 10 ? "0" + texte::Dec(v) : texte::Dec(v); }

}  // namespace

std::string TexteDuree(double secondes) {
  int64_t s = texte::ArrondiPair(secondes);
  return DeuxChiffres((s / 60) % 60) + ":" + DeuxChiffres(s % 60);
}

std::string DureeMpeg(FichierOctets& f) {
  const int64_t L = f.Taille();
  if (L <= 1024) return "";
  // Only each block's first pair is tried. An invalid header, or one cut short by the block's end,
  // moves the scan on to the next block.
  for (int64_t pos = 0; pos < L; pos += kBloc) {
    std::string_view bloc = f.Vue(pos, kBloc);
    if (bloc.empty()) break;
    int64_t i = PremierePaire(bloc);
    if (i < 0) continue;
    InfoEntete e = LitEnteteMpeg(bloc.substr(static_cast<size_t>(i), 4));
    if (!e.valide) continue;
    // kbit/s times 125 gives bytes a second: 4,000,000 bytes at 128 kbit/s is 250 s, "04:10".
    return TexteDuree(static_cast<double>(L) / (e.debit * 125.0));
  }
  return "";
}

InfoEntete LitEnteteMpeg(std::string_view entete) {
  if (entete.size() < 4) return {};
  unsigned b1 = static_cast<unsigned char>(entete[1]);
  unsigned b2 = static_cast<unsigned char>(entete[2]);
  unsigned version = (b1 >> 3) & 3, layer = (b1 >> 1) & 3, index = b2 >> 4;
  if (version == 1 || layer == 0 || index == 0 || ((b2 >> 2) & 3) == 3) return {};
  if (index == 15) index = 14;
  int groupe = version == 3 ? 0 : 3;  // MPEG-1, or MPEG-2 and 2.5
  // Example FF FB 90: version 3, layer bits 1 (Layer III) and index 9 give row 0, entry 8, which
  // is 128 kbit/s.
  int rang = groupe + (layer == 1 ? 0 : layer == 2 ? 1 : 2);
  return {true, TableDebits[14 * rang + index - 1]};
}

std::string LitDuree(FichierOctets& f) { return Format(GenreDe(f.Vue(0, kOctetsTete), "")).duree(f); }

std::string LitDuree(const std::string& chemin) {
  FichierOctets f(chemin);
  return LitDuree(f);
}

}  // namespace melo
