/*
 * Checks the text helpers against tables of cases: conversion between UTF-8 and the single-byte
 * code page, upper-casing and accent folding done on code-page bytes, splitting into folded words,
 * reading a number from the start of a string with 16-bit rounding and clamping, and a few small
 * string utilities. Most tables are written in UTF-8 and pass through A or VersUtf8 so they stay
 * readable.
 */
#include "support/Texte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace melo::texte {
namespace {

// Each character outside the code page becomes one ?, and so does each byte of invalid UTF-8.
// Overlong forms, surrogates and values above U+10FFFF give one ? per byte, not one per sequence.
TEST(Texte, VersAnsi) {
  struct Cas {
    std::string utf8, ansi;
  } cas[] = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"Durée à Noël", "Dur\xE9" "e \xE0 No\xEB" "l"},
      {"€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž", "\x80 \x82 \x83 \x84 \x85 \x86 \x87 \x88 \x89 \x8A \x8B \x8C \x8E"},
      {"‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ", "\x91 \x92 \x93 \x94 \x95 \x96 \x97 \x98 \x99 \x9A \x9B \x9C \x9E \x9F"},
      {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"},  // unassigned bytes: C1 controls
      {"\xC2\xA0¡ÿ", "\xA0\xA1\xFF"},
      {"日本", "??"},
      {"a😀b", "a?b"},
      {"\xC2\x80", "?"},  // U+0080: its byte holds the euro sign
      {"Œuvre ŀ", "\x8Cuvre ?"},
      // Invalid UTF-8: each bad byte is one "?".
      {"a\xFF" "b", "a?b"},
      {"\xC3", "?"},
      {"\xE2\x82" "x", "??x"},
      {"\x80", "?"},
      {"\xC0\xAF", "??"},          // overlong "/"
      {"\xE0\x80\xAF", "???"},     // overlong "/"
      {"\xED\xA0\x80", "???"},     // surrogate
      {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
  };
  for (const Cas& c : cas) EXPECT_EQ(VersAnsi(c.utf8), c.ansi) << c.utf8;
}

// VersUtf8 turns the five unassigned bytes into C1 controls, so every byte value from 0 to 255
// comes back unchanged through VersAnsi.
TEST(Texte, ChaqueOctetFaitLAllerRetour) {
  std::string tous;
  for (int b = 0; b < 256; ++b) tous += static_cast<char>(b);
  EXPECT_EQ(VersAnsi(VersUtf8(tous)), tous);
  EXPECT_EQ(VersUtf8("\x80\x8A\x9F\xE9\x81"), "€ŠŸé\xC2\x81");
  // A gives one byte per character: é takes one byte here but two in UTF-8.
  EXPECT_EQ(A("Durée").size(), 5u);
}

// A letter changes only when its upper case also exists in the code page, as ÿ becomes Ÿ. Letters
// with none stay as they are.
TEST(Texte, Majuscules) {
  struct Cas {
    std::string de, vers;
  } cas[] = {
      {"abc xyz 09 !", "ABC XYZ 09 !"},
      {"àâäçéèêëîïôöùûüñõøåæ", "ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜÑÕØÅÆ"},
      {"ýþð", "ÝÞÐ"},
      {"ÿ œ š ž", "Ÿ Œ Š Ž"},
      {"ß µ ÷ ª º", "ß µ ÷ ª º"},  // no single upper-case letter in the code page
      {"DÉJÀ", "DÉJÀ"},
  };
  for (const Cas& c : cas) EXPECT_EQ(VersUtf8(Majuscules(A(c.de))), c.vers) << c.de;
}

// The catalogue page's fold (lower case, NFD without marks, œ æ ß spelled out)
// on every letter of the code page.
TEST(Texte, Plie) {
  struct Cas {
    std::string de, vers;
  } cas[] = {
      {"ABC xyz 09 !", "abc xyz 09 !"},
      {"ÀÁÂÃÄÅ àáâãäå Ç ç", "aaaaaa aaaaaa c c"},
      {"ÈÉÊË èéêë ÌÍÎÏ ìíîï", "eeee eeee iiii iiii"},
      {"ÑÒÓÔÕÖ ñòóôõö ÙÚÛÜ ùúûü", "nooooo nooooo uuuu uuuu"},
      {"Ý ý Ÿ ÿ Š š Ž ž", "y y y y s s z z"},
      {"Œuvre cœur Æ æ ß", "oeuvre coeur ae ae ss"},
      {"Ð ð Ø ø Þ þ", "ð ð ø ø þ þ"},  // nothing to drop: only the case goes
      {"µ × ÷ ª º ¨ ´ € «»", "µ × ÷ ª º ¨ ´ € «»"},
      {"Nuit d'été\tCafé", "nuit d'ete\tcafe"},
  };
  for (const Cas& c : cas) EXPECT_EQ(VersUtf8(Plie(A(c.de))), c.vers) << c.de;
}

// Words are cut at tabs, CR, LF and the no-break space as well as at spaces, then folded. Empty or
// blank text gives no word.
TEST(Texte, MotsPlies) {
  struct Cas {
    std::string de;
    std::vector<std::string> mots;
  } cas[] = {
      {"", {}},
      {"   ", {}},
      {"Été", {"ete"}},
      {" Nuit  D'ÉTÉ ", {"nuit", "d'ete"}},
      {"a\tb\r\nc\xC2\xA0" "d", {"a", "b", "c", "d"}},  // the page's \\s, no-break space included
  };
  for (const Cas& c : cas) {
    std::vector<std::string> mots;
    for (const std::string& m : MotsPlies(A(c.de))) mots.push_back(VersUtf8(m));
    EXPECT_EQ(mots, c.mots) << c.de;
  }
}

// ValeurDebut reads the leading number and stops at the first character that cannot continue it,
// such as a second dot or a comma. Entier16 then rounds half to even and clamps to -32768..32767,
// so 1.5 and 2.5 both give 2 and 32768 gives 32767.
TEST(Texte, ValeurDebutEtEntier16) {
  struct Cas {
    const char* t;
    double valeur;
    int16_t entier;
  } cas[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"90sec", 90, 90},
      {"  12abc", 12, 12},
      {"12 34", 1234, 1234},  // blanks are skipped everywhere
      {"\t7", 7, 7},
      {"-5", -5, -5},
      {"+5", 5, 5},
      {"- 5", -5, -5},
      {"-", 0, 0},
      {".5", 0.5, 0},
      {"0.5", 0.5, 0},
      {"1.5", 1.5, 2},
      {"2.5", 2.5, 2},
      {"3.5", 3.5, 4},
      {"-2.5", -2.5, -2},
      {"2.51", 2.51, 3},
      {"1.2.3", 1.2, 1},
      {"1,5", 1, 1},
      {"007", 7, 7},
      {"32767", 32767, 32767},
      {"32767.5", 32767.5, 32767},
      {"32768", 32768, 32767},
      {"99999999999", 99999999999.0, 32767},
      {"-32768", -32768, -32768},
      {"-99999", -99999, -32768},
  };
  for (const Cas& c : cas) {
    EXPECT_DOUBLE_EQ(ValeurDebut(c.t), c.valeur) << c.t;
    EXPECT_EQ(Entier16(c.t), c.entier) << c.t;
  }
  // A 401-digit number still clamps rather than overflowing, and a value far below one rounds to
  // 0.
  const std::string enorme = "1" + std::string(400, '0');
  EXPECT_EQ(Entier16(enorme), 32767);
  EXPECT_EQ(Entier16("-" + enorme), -32768);
  EXPECT_EQ(Entier16("0." + std::string(400, '0') + "1"), 0);
  EXPECT_TRUE(TientSur16Bits("-32768"));
  EXPECT_FALSE(TientSur16Bits("32767.5"));  // rounds to 32768
  EXPECT_FALSE(TientSur16Bits(enorme));
}

TEST(Texte, ArrondiPair) {
  struct Cas {
    double v;
    int64_t attendu;
  } cas[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  // Ties go to the even neighbour for both signs: -0.5 gives 0 and -1.5 gives -2, while 2.4999 and
  // 2.5001 round normally.
  for (const Cas& c : cas) EXPECT_EQ(ArrondiPair(c.v), c.attendu) << c.v;
}

TEST(Texte, TrimEtAutres) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // only spaces are blanks
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(TrimGauche("  a "), "a ");
  EXPECT_EQ(TrimDroite("  a "), "  a");
  EXPECT_EQ(Remplace("a-b-c", "-", "--"), "a--b--c");
  // Replacement scans left to right without overlap, so in aaa the first two a become b and the
  // last stays. An empty pattern changes nothing.
  EXPECT_EQ(Remplace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Remplace("abc", "", "x"), "abc");
  EXPECT_TRUE(CommencePar("Melorama", "Melo"));
  EXPECT_FALSE(CommencePar("Me", "Melo"));
  EXPECT_TRUE(Contient("abc", ""));
  EXPECT_EQ(Dec(-42), "-42");
}

}  // namespace
}  // namespace melo::texte
