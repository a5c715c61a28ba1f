#include "library/Bibliotheque.h"

#include "app/Melorama.h"
#include "support/Texte.h"

namespace melo {

// Placeholder bodies; the library index fills them.
void Bibliotheque::Init() { m_.lecteur.Reinitialise(); }
void Bibliotheque::EnleveRepNonMp3() {}
void Bibliotheque::ConstruitIndex() {}
void Bibliotheque::ListeFichiersRep(const std::string&) {}
int Bibliotheque::TrouveRepertoire(char) const { return 0; }
std::string Bibliotheque::CheminRepertoire(int i) const { return Joint(CheminData, Repertoires[i]); }

std::string Joint(const std::string& a, const std::string& b) { return a + kSeparateur + b; }
std::string NomAffiche(const std::string& natif) {
#ifdef _WIN32
  return natif;
#else
  return texte::VersAnsi(natif);
#endif
}
char Lettre(const std::string& natif) {
  std::string a = NomAffiche(natif);
  return a.empty() ? '\0' : a[0];
}

}  // namespace melo
