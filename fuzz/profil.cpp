// The profile reader on arbitrary file bytes. Input: the section on the first
// line, the key on the second, the file after. A plain key written then reads
// back unchanged, and the other keys of the file keep their values.
#include "Commun.h"
#include "app/Profil.h"
#include "support/Texte.h"

namespace {

// A name the file format can hold: no line end, no "=", no brackets, no
// blanks around it.
bool NomSimple(std::string_view s) {
  if (s.empty() || s.find_first_of("\r\n=[]") != std::string_view::npos) return false;
  return melo::texte::Trim(std::string(s)) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  std::string_view reste = fuzz::Vue(d, n);
  const std::string section(fuzz::Coupe(reste)), cle(fuzz::Coupe(reste));
  const std::string fichier = fuzz::EnFichier(reste, "profil.ini");
  const std::string avant = LitIni(section, cle, fichier);
  MELO_VERIFIE(avant.size() <= 511);
  MELO_VERIFIE(ProfilLu(fichier).Valeur(section, cle) == avant);
  if (!NomSimple(section) || !NomSimple(cle)) return 0;
  const std::string autre = cle + "x";
  const std::string valeurAutre = LitIni(section, autre, fichier);
  if (!EcritIni(section, cle, "valeur =  lue", fichier)) return 0;
  MELO_VERIFIE(LitIni(section, cle, fichier) == "valeur =  lue");
  MELO_VERIFIE(LitIni(section, autre, fichier) == valeurAutre);
  return 0;
}
