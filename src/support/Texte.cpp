/*
 * Converts between Windows-1252 and UTF-8, where only bytes 0x80 to 0x9F differ from their code
 * point and go through kC1. It also holds the engine's byte-wise text tools: upper case and search
 * folding by per-byte rules, and the leading number read and rounded half-to-even into 16 bits.
 * Trims, replacement and the UTF-8 text of paths complete it. The fold table is built once, in a
 * function static.
 */
#include "support/Texte.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace melo::texte {
namespace {

// Unicode code points of bytes 0x80 to 0x9F; 0 marks the unassigned ones,
// which map to the C1 control of the same value.
constexpr char16_t kC1[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every other byte is its own code point, as in Latin-1.
char32_t PointDeCode(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kC1[b - 0x80] ? kC1[b - 0x80] : b;
  return b;
}

// Reverse of PointDeCode by a scan of kC1; the C1 control of an unassigned byte maps back to that
// byte, so VersUtf8 then VersAnsi gives back all 256 bytes.
int OctetAnsi(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kC1[i] == cp || (kC1[i] == 0 && cp == static_cast<char32_t>(0x80 + i))) return 0x80 + i;
  }
  return -1;
}

// Three bytes suffice, since PointDeCode never yields a code point past U+FFFF; 0xE9 gives C3 A9.
void AjouteUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool EstBlanc(char c) { return c == ' '; }
// Blanks that a number may hold anywhere: "1 2" reads as 12.
bool EstBlancNombre(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::string VersAnsi(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length (0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4); a
    // continuation byte or an F8 to FF lead gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out += '?';
      // Only one byte is consumed on error, so the following bytes are read again and each stray
      // byte gives its own '?'.
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      // Bits are gathered even past a bad continuation byte; the check below discards the result.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are invalid too.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below kMin[2] = 0x80, so it gives '?' and the lone 80 then gives another
    // '?'.
    if (!ok || cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out += '?';
      ++i;
      continue;
    }
    int o = OctetAnsi(cp);
    out += o < 0 ? '?' : static_cast<char>(o);
    i += len;
  }
  return out;
}

std::string VersUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s) AjouteUtf8(out, PointDeCode(static_cast<unsigned char>(c)));
  return out;
}

char Majuscule(char c) {
  unsigned char b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 16);  // š œ ž
  if (b == 0xFF) return static_cast<char>(0x9F);                             // ÿ
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);  // à..þ, not ÷
  return c;
}

std::string Majuscules(std::string_view t) {
  std::string out(t);
  for (char& c : out) c = Majuscule(c);
  return out;
}

namespace {

// What each byte folds to; an empty entry means the byte itself.
const std::array<std::string_view, 256>& TablePliage() {
  // The entries view string literals and a static array, so they outlive the table.
  static const std::array<std::string_view, 256> t = [] {
    std::array<std::string_view, 256> r{};
    static const char kMinuscules[] = "abcdefghijklmnopqrstuvwxyz";
    for (int c = 'A'; c <= 'Z'; ++c) r[c] = std::string_view(kMinuscules + (c - 'A'), 1);
    auto vers = [&](int de, int a, std::string_view par) {
      for (int c = de; c <= a; ++c) r[c] = par;
    };
    // Š š Œ œ Ž ž Ÿ ÿ
    for (auto [c, par] : {std::pair<int, std::string_view>{0x8A, "s"}, {0x9A, "s"}, {0x8C, "oe"}, {0x9C, "oe"},
                          {0x8E, "z"}, {0x9E, "z"}, {0x9F, "y"}, {0xFF, "y"}}) {
      r[c] = par;
    }
    // Offsets 0x10, 0x17, 0x18, 0x1E and 0x1F are skipped: 0xD0, 0xD8, 0xDE and 0xDF are set
    // below, 0xFF above, and the rest keep their byte.
    for (int base : {0xC0, 0xE0}) {  // capitals, then small letters
      vers(base + 0x00, base + 0x05, "a");
      vers(base + 0x06, base + 0x06, "ae");
      vers(base + 0x07, base + 0x07, "c");
      vers(base + 0x08, base + 0x0B, "e");
      vers(base + 0x0C, base + 0x0F, "i");
      vers(base + 0x11, base + 0x11, "n");
      vers(base + 0x12, base + 0x16, "o");
      vers(base + 0x19, base + 0x1C, "u");
      vers(base + 0x1D, base + 0x1D, "y");
    }
    r[0xD0] = "\xF0";  // Ð Ø Þ: small, nothing to drop
    r[0xD8] = "\xF8";
    r[0xDE] = "\xFE";
    r[0xDF] = "ss";
    return r;
  }();
  return t;
}

bool EstBlancRecherche(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\xA0'; }

}  // namespace

// A byte may fold to two, so the result can be longer: "Œuvre" folds to "oeuvre".
std::string Plie(std::string_view t) {
  const auto& table = TablePliage();
  std::string r;
  r.reserve(t.size());
  for (char c : t) {
    std::string_view p = table[static_cast<unsigned char>(c)];
    if (p.empty()) {
      r += c;
    } else {
      r += p;
    }
  }
  return r;
}

std::vector<std::string> MotsPlies(std::string_view t) {
  std::vector<std::string> mots;
  size_t i = 0;
  // Runs of blanks count as one separator, and blanks at either end give no empty word: "  a\tb "
  // gives "a" and "b".
  while (i < t.size()) {
    while (i < t.size() && EstBlancRecherche(t[i])) ++i;
    size_t debut = i;
    while (i < t.size() && !EstBlancRecherche(t[i])) ++i;
    if (i > debut) mots.push_back(Plie(t.substr(debut, i - debut)));
  }
  return mots;
}

double ValeurDebut(std::string_view t) {
  std::string nombre;  // sign, digits and one point, blanks left out
  // entierNul stays true while every digit before the point is zero; below it tells an underflow
  // from an overflow.
  bool chiffre = false, point = false, entierNul = true;
  size_t i = 0;
  auto sauteBlancs = [&] {
    while (i < t.size() && EstBlancNombre(t[i])) ++i;
  };
  sauteBlancs();
  // A sign is taken only before the first digit, with blanks around it: "- 5" reads as -5.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') nombre += '-';
    ++i;
  }
  for (;; ++i) {
    sauteBlancs();
    if (i >= t.size()) break;
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      chiffre = true;
      if (!point && c != '0') entierNul = false;
    } else if (c != '.' || point) {
      break;
    } else {
      point = true;
    }
    nombre += c;
  }
  // A text with no digit, "-" or "." alone included, gives 0.
  if (!chiffre) return 0;
  double v = 0;
  // from_chars: exact rounding and no dependence on the process locale.
  auto r = std::from_chars(nombre.data(), nombre.data() + nombre.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Out of range with a zero whole part means too small and becomes a zero of the text's sign;
    // otherwise it is too large and becomes an infinity.
    v = entierNul ? 0.0 : std::numeric_limits<double>::infinity();
    if (nombre[0] == '-') v = -v;
  }
  return v;
}

int64_t ArrondiPair(double v) {
  if (std::isnan(v)) return 0;
  // The bounds sit just inside the int64 range (about 9.22e18), so the cast below stays defined;
  // infinities are clamped here too.
  if (v > 9.2e18) return std::numeric_limits<int64_t>::max();
  if (v < -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::nearbyint(v));  // default rounding mode: half to even
}

int16_t Entier16(std::string_view t) {
  int64_t v = ArrondiPair(ValeurDebut(t));
  // "40000" is clamped to 32767, and TientSur16Bits reports false for it.
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}

bool TientSur16Bits(std::string_view t) {
  int64_t v = ArrondiPair(ValeurDebut(t));
  return v >= -32768 && v <= 32767;
}

std::string TrimGauche(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && EstBlanc(t[i])) ++i;
  return std::string(t.substr(i));
}

std::string TrimDroite(std::string_view t) {
  size_t n = t.size();
  while (n > 0 && EstBlanc(t[n - 1])) --n;
  return std::string(t.substr(0, n));
}

std::string Trim(std::string_view t) { return TrimGauche(TrimDroite(t)); }

std::string Dec(long long n) { return std::to_string(n); }

std::string Remplace(std::string_view t, std::string_view de, std::string_view par) {
  if (de.empty()) return std::string(t);
  std::string out;
  size_t i = 0;
  for (;;) {
    // Searching resumes after the replaced match, so matches never overlap and `par` is never
    // searched: Remplace("aaa", "aa", "b") gives "ba".
    size_t p = t.find(de, i);
    if (p == std::string_view::npos) break;
    out.append(t.substr(i, p - i));
    out.append(par);
    i = p + de.size();
  }
  out.append(t.substr(i));
  return out;
}

bool Contient(std::string_view t, std::string_view motif) { return t.find(motif) != std::string_view::npos; }
// substr clamps when the motif is longer, so the comparison then fails.
bool CommencePar(std::string_view t, std::string_view motif) { return t.substr(0, motif.size()) == motif; }

}  // namespace melo::texte

namespace melo {

std::filesystem::path CheminFs(const std::string& natif) {
  // The bytes are taken as UTF-8 code units as they stand, with no code page conversion; TexteFs
  // gives them back the same way.
  return std::filesystem::path(std::u8string(natif.begin(), natif.end()));
}

std::string TexteFs(const std::filesystem::path& chemin) {
  const std::u8string u = chemin.u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace melo
