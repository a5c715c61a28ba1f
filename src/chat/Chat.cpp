#include "chat/Chat.h"

#include "app/Melorama.h"
#include "chat/LignesChat.h"

namespace melo {

void Chat::boucle_Timer() {
  std::string texte = m_.salle.LitTexteChat();
  Traitebuffer(texte);
}

void Chat::MarqueCommeVu(std::string_view texte) {
  RepereVu = RepereAuBout(texte);
  DerniereLigneVue.assign(DerniereLigneComplete(texte));
}

void Chat::Traitebuffer(std::string_view texte) {
  NouvellesLignes n = LignesDepuis(texte, RepereVu, kMaxNouvellesLignes);
  if (!n.complete) return;
  // When the place is lost (chat cleared, or too many lines since the last
  // poll), start again from the newest line and leave the backlog unread
  // rather than run stale commands.
  RepereVu = std::move(n.repere);
  DerniereLigneVue.assign(DerniereLigneComplete(texte));
  const std::vector<std::string_view>& TamponLignes = n.lignes;  // views into the text read by this poll
  std::string ligne;
  for (std::string_view l : TamponLignes) {
    ligne.assign(l);
    Classe(ligne);
  }
}

}  // namespace melo
