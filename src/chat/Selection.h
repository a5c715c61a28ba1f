#pragma once
// The numbers of a selection typed after "$" and upper-cased: a letter and a
// title number ("A10"), or a letter and a range ("B05-10").
#include <cstdint>
#include <string_view>

namespace melo {

struct LectureSelection {
  bool lettre = false;  // the first character is a letter from A to Z
  int tiret = 0;        // position of the first "-", from 1; 0 without one
  // Range: the numbers before and after the dash, rounded half to even and
  // held in 16 bits (a number beyond the range is kept at its bound).
  int16_t premier = 0, second = 0;
  // Single title: the number in the three characters after the letter.
  int16_t numero = 0;
};

LectureSelection LitSelection(std::string_view c);

}  // namespace melo
