#pragma once
// The chat lines the client shows when other users act in the room, shared by
// the scenario runner's directives and the desktop demonstration room.
#include <optional>
#include <string>
#include <string_view>

namespace melo {

// The line for `action` (say, pm, pmfr, join, joinfr, block, unblock,
// refuse-audio, line) done by `pseudo` with `texte`; nothing for another
// action. Texts in Windows-1252.
std::optional<std::string> LigneAction(std::string_view action, const std::string& pseudo,
                                       const std::string& texte, const std::string& pseudoRobot);

}  // namespace melo
