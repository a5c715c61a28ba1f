#pragma once
// Reading lines out of the chat text (lines ended by CR LF). The piece after
// the last CR LF is never a line yet. Everything here walks back from the end
// of the text: a poll needs only the newest lines, however long the history.
#include <cstddef>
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

// The lines that came after `derniereVue`, oldest first. The search goes back
// from the newest line to the nearest line equal to `derniereVue`; it fails
// when that line is not among the `max` + 1 newest lines.
struct NouvellesLignes {
  bool complete = false;  // the text holds at least one complete line
  bool retrouvee = false;  // `derniereVue` was found
  std::string_view derniere;  // the newest complete line
  std::vector<std::string_view> lignes;  // new lines, oldest first (when found)
};
NouvellesLignes LignesDepuis(std::string_view texte, std::string_view derniereVue, size_t max);

}  // namespace melo
