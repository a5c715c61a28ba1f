#pragma once
// Reading lines out of the chat text (lines ended by CR LF). The piece after
// the last CR LF is never a line yet. Everything here works from the end of
// the text: a poll needs only the newest lines, however long the history.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace melo {

// The complete lines of a chat text, newest first.
class LignesARebours {
 public:
  explicit LignesARebours(std::string_view texte);
  // The next older line; false once past the oldest one.
  bool Suivante(std::string_view& ligne);

 private:
  std::string_view texte_;
  size_t fin_;  // end of the next line to give (the position of its CR LF)
  bool epuise_;
};

// The newest complete line: the piece before the last CR LF; "" when the text
// holds no CR LF.
std::string_view DerniereLigneComplete(std::string_view texte);

// Where the poll stopped reading. A line's text does not tell it from an
// equal line (a user typing the same command twice, the same last row of two
// announcements); its place does. The text just before that place lets the
// poll check that the client only added lines after it, or find the place
// again once the client has dropped its oldest lines. That text runs back
// far enough to hold a run of equal lines and what stands before it, so
// that a run grown by a few more equal lines is not taken for the old one.
struct RepereChat {
  static constexpr size_t kOctets = 4096;  // the most text kept before the place

  size_t fin = 0;              // just past the CR LF of the newest line read
  std::string avant;           // the newest lines read, CR LF included
  bool lignesEntieres = true;  // `avant` starts at the start of a line
};

// The place after the last complete line of `texte`.
RepereChat RepereAuBout(std::string_view texte);

// The lines that came after `repere`, oldest first. They follow its place
// when the text before it is unchanged; otherwise (lines dropped at the top)
// they follow the newest place where that text stands. Not found when
// neither holds (the chat was cleared) or when more than `max` lines came.
struct NouvellesLignes {
  bool complete = false;  // the text holds at least one complete line
  bool retrouvee = false;  // the place was found
  std::vector<std::string_view> lignes;  // new lines, oldest first (when found)
  RepereChat repere;  // the place after the newest line (when complete)
};
NouvellesLignes LignesDepuis(std::string_view texte, const RepereChat& repere, size_t max);

}  // namespace melo
