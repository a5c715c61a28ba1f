// The profile reader on arbitrary file bytes. Input: the section on the first
// line, the key on the second, the file after. The value read follows the
// rules line by line; a plain key written then reads back unchanged, and the
// other keys of the file keep their values.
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

// The reading rules written out plainly, one line after the other: the
// reader, which indexes the file once, must agree with them.
std::string Reference(const std::string& section, const std::string& cle, std::string_view contenu) {
  using melo::texte::Majuscules;
  using melo::texte::Trim;
  bool dedans = false;
  while (!contenu.empty()) {
    const size_t fin = contenu.find_first_of("\r\n");
    const std::string ligne(contenu.substr(0, fin));
    if (fin == std::string_view::npos) {
      contenu = {};
    } else {
      contenu.remove_prefix(fin + (contenu.compare(fin, 2, "\r\n") == 0 ? 2 : 1));
    }
    const std::string t = Trim(ligne);
    if (t.size() >= 2 && t[0] == '[' && t.find(']') != std::string::npos) {
      if (dedans) return "";
      dedans = Majuscules(Trim(t.substr(1, t.find(']') - 1))) == Majuscules(section);
      continue;
    }
    const size_t eg = ligne.find('=');
    if (!dedans || eg == std::string::npos) continue;
    const std::string k = Trim(ligne.substr(0, eg));
    if (!k.empty() && Majuscules(k) == Majuscules(cle)) return ligne.substr(eg + 1, 511);
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  std::string_view reste = fuzz::Vue(d, n);
  const std::string section(fuzz::Coupe(reste)), cle(fuzz::Coupe(reste));
  const std::string fichier = fuzz::EnFichier(reste, "profil.ini");
  const std::string avant = LitIni(section, cle, fichier);
  MELO_VERIFIE(avant.size() <= 511);
  MELO_VERIFIE(avant == Reference(section, cle, reste));
  if (!NomSimple(section) || !NomSimple(cle)) return 0;
  const std::string autre = cle + "x";
  const std::string valeurAutre = LitIni(section, autre, fichier);
  if (!EcritIni(section, cle, "valeur =  lue", fichier)) return 0;
  MELO_VERIFIE(LitIni(section, cle, fichier) == "valeur =  lue");
  MELO_VERIFIE(LitIni(section, autre, fichier) == valeurAutre);
  return 0;
}
