#include "roomlink/LignesSalle.h"

#include "support/Texte.h"

namespace melo {

std::optional<std::string> LigneAction(std::string_view action, const std::string& pseudo,
                                       const std::string& texte, const std::string& pseudoRobot) {
  using texte::A;
  if (action == "say") return pseudo + "  : " + texte;
  if (action == "pm") return "Private message from " + pseudo + ": \"" + texte + "\"";
  if (action == "pmfr") return A("Message privé de ") + pseudo + A(":« ") + texte + A(" »");
  if (action == "join") return "Join: " + pseudo;
  if (action == "joinfr") return "Rejoint la salle : " + pseudo;
  if (action == "block" || action == "unblock") {
    return pseudo + " " + std::string(action) + "ed " + pseudoRobot + " microphone";
  }
  if (action == "refuse-audio") return std::string("Your audio channel is blocked by the room operator");
  if (action == "line") return texte;
  return std::nullopt;
}

}  // namespace melo
