#include "app/Melorama.h"
#include "chat/Chat.h"
#include "support/Texte.h"

namespace melo {

// The directories and their title counts, in private, cut into chunks of
// about 250 characters sent two seconds apart. A directory line is never cut,
// and a chunk that went past the size opens the next one even after the last
// directory: the reply then ends with an empty message.
void Chat::affichelistefichiersseule(const std::string& dequi) {
  Bibliotheque& biblio = m_.biblio;
  std::vector<std::string> MorceauxReponse(1);
  for (int k = 1; k <= biblio.NbRepertoires; ++k) {
    biblio.NbFichiersRep = 0;
    biblio.ListeFichiersRep(biblio.CheminRepertoire(k));
    std::string& morceau = MorceauxReponse.back();
    morceau += NomAffiche(biblio.Repertoires[k]) + " : " + texte::Dec(biblio.NbFichiersRep) + " titres.\r\n";
    if (morceau.size() > kTailleMorceau) MorceauxReponse.emplace_back();
  }
  for (size_t l = 0; l < MorceauxReponse.size(); ++l) {
    if (l > 0) m_.pf.boucle.Attendre(2000);
    m_.salle.Sendperso(dequi, MorceauxReponse[l]);
  }
}

}  // namespace melo
