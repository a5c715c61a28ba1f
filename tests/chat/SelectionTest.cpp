/*
 * Tests LitSelection on selection codes: a letter from A to Z, a number, and optionally a dash
 * with a second number. Seen from these cases, tiret is the dash's 1-based position (0 without
 * one), a half rounds to the even neighbour, text after a number is ignored, and a range's numbers
 * are clamped to the 16-bit range.
 */
#include <gtest/gtest.h>

#include <string>

#include "chat/Selection.h"

namespace melo {
namespace {

TEST(Selection, TitreSeul) {
  struct Cas {
    std::string c;
    bool lettre;
    int numero;
  };
  // A lone number reads at most three characters after the letter ("A1000" gives 100), while
  // "B1234-5" shows a range's first number is not cut that way.
  const Cas cas[] = {
      {"A10", true, 10},     {"A010", true, 10},   {"A1000", true, 100},  // three characters after the letter
      {"A", true, 0},        {"A0", true, 0},      {"AB", true, 0},
      {"A 12", true, 12},    {"A1X", true, 1},     {"A2.5", true, 2},      // a half goes to the even neighbour
      {"A3.5", true, 4},     {"A0.4", true, 0},    {"A.5", true, 0},
      {"1", false, 0},       {"", false, 0},       {"\xC9""1", false, 1},  // É is not from A to Z
      {"Z999", true, 999},
  };
  for (const Cas& c : cas) {
    LectureSelection s = LitSelection(c.c);
    EXPECT_EQ(s.lettre, c.lettre) << c.c;
    EXPECT_EQ(s.tiret, 0) << c.c;
    EXPECT_EQ(s.numero, c.numero) << c.c;
  }
}

TEST(Selection, Plage) {
  struct Cas {
    std::string c;
    int tiret, premier, second;
  };
  // tiret counts from the letter as 1, so in "B05-10" the dash is at 4; a missing or non-numeric
  // side reads 0.
  const Cas cas[] = {
      {"B05-10", 4, 5, 10},
      {"B10-05", 4, 10, 5},
      {"B-5", 2, 0, 5},
      {"B1234-5", 6, 1234, 5},
      {"A1-6", 3, 1, 6},
      {"A5-", 3, 5, 0},
      {"A5-X", 3, 5, 0},
      {"A5--3", 3, 5, -3},
      {"A1-2.5", 3, 1, 2},
      {"A1-3.5", 3, 1, 4},
      {"A 5- 9", 4, 5, 9},
      {"A1-32767", 3, 1, 32767},
      {"A1-99999", 3, 1, 32767},  // kept at the 16-bit bound
      {"A1--99999", 3, 1, -32768},
  };
  for (const Cas& c : cas) {
    LectureSelection s = LitSelection(c.c);
    EXPECT_TRUE(s.lettre) << c.c;
    EXPECT_EQ(s.tiret, c.tiret) << c.c;
    EXPECT_EQ(s.premier, c.premier) << c.c;
    EXPECT_EQ(s.second, c.second) << c.c;
  }
}

}  // namespace
}  // namespace melo
