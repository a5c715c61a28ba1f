#pragma once
// Reading lines out of the chat text (lines ended by CR LF). The piece after
// the last CR LF is never a line yet.
#include <string_view>

namespace melo {

// The newest complete line: the piece before the last CR LF; "" when the text
// holds no CR LF.
std::string_view DerniereLigneComplete(std::string_view texte);

}  // namespace melo
