#include "chat/Chat.h"

#include "app/Melorama.h"
#include "chat/LignesChat.h"

namespace melo {

void Chat::boucle_Timer() {
  std::string texte = m_.salle.LitTexteChat();
  LignesARebours lignes(texte);
  std::string_view L;
  if (!lignes.Suivante(L) || L == DerniereLigneVue) return;
  Traitebuffer(texte);
}

void Chat::Traitebuffer(std::string_view texte) {
  NouvellesLignes n = LignesDepuis(texte, DerniereLigneVue, kMaxNouvellesLignes);
  // When the line is not found among the newest ones (chat cleared, or too
  // many lines since the last poll), start again from the newest line and
  // leave the backlog unread rather than run stale commands.
  DerniereLigneVue.assign(n.derniere);
  const std::vector<std::string_view>& TamponLignes = n.lignes;  // views into the text read by this poll
  std::string ligne;
  for (std::string_view l : TamponLignes) {
    ligne.assign(l);
    Classe(ligne);
  }
}

}  // namespace melo
