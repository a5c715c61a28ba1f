#include "chat/Chat.h"

#include "app/Melorama.h"

namespace melo {

// Placeholder bodies; the chat engine fills them.
void Chat::boucle_Timer() {}
void Chat::traiteligne(std::string) {}
void Chat::traitecommande(const std::string&, const std::string&, const std::string&) {}
void Chat::affichelistefichiersseule(const std::string&) {}

}  // namespace melo
