/*
 * Turns typed UTF-8 into storable Windows-1252 lines and saves numbered lists. TexteSaisi records
 * whether the conversion lost characters. Enregistrable cuts a line to the reader's limit and
 * warns in one box for either cause. EcritListeNumerotee builds a whole new file key by key before
 * renaming it over the old one.
 */
#include "app/Saisie.h"

#include <algorithm>
#include <system_error>

#include "app/Dialogues.h"
#include "app/Profil.h"
#include "library/Bibliotheque.h"
#include "support/Texte.h"

namespace melo {

namespace fs = std::filesystem;

void TexteSaisi::Fixe(std::string_view utf8) {
  ansi = texte::VersAnsi(utf8);
  // Every "?" the conversion adds is a character the code page cannot hold.
  remplace = std::count(ansi.begin(), ansi.end(), '?') > std::count(utf8.begin(), utf8.end(), '?');
}

std::string LigneEnregistrable(const TexteSaisi& t, Dialogues& d) {
  return Enregistrable(texte::Trim(t.ansi), t.remplace, d);
}

std::string Enregistrable(std::string ligne, bool remplace, Dialogues& d) {
  std::string avis;
  if (remplace)
    avis = texte::A("Certains caractères ne peuvent pas être enregistrés : ils sont remplacés par \"?\".");
  if (ligne.size() > kLongueurLigneMax) {
    ligne.resize(kLongueurLigneMax);
    if (!avis.empty()) avis += "\r\n";
    avis += texte::A("La ligne dépasse 511 caractères : elle est coupée après le 511ème.");
  }
  // Both warnings share one box, separated by a line end.
  if (!avis.empty()) d.Message(avis, "Attention !", Icone::Information);
  return ligne;
}

bool EcritListeNumerotee(const std::string& section, const std::vector<std::string>& lignes,
                         const fs::path& fichier) {
  std::error_code ec;
  if (lignes.empty()) {
    fs::remove(fichier, ec);
    return !ec;
  }
  fs::path nouveau = fichier;
  nouveau += ".nouveau";
  // A leftover file from an earlier failed run is removed first; otherwise EcritIni would add to
  // it.
  fs::remove(nouveau, ec);
  if (ec) return false;
  for (size_t i = 0; i < lignes.size(); ++i) {
    // Each EcritIni call rereads and rewrites the growing file, so n lines cost n rewrites.
    if (!EcritIni(section, texte::Dec(static_cast<long long>(i + 1)), lignes[i], nouveau)) {
      fs::remove(nouveau, ec);
      return false;
    }
  }
  fs::rename(nouveau, fichier, ec);
  if (ec) fs::remove(nouveau, ec);
  return !ec;
}

void SignaleEchecEcriture(const fs::path& fichier, Dialogues& d) {
  d.Message(texte::A("Erreur ! Impossible d'enregistrer le fichier ") + NomAffiche(fichier.filename().string()) +
                texte::A(". Le fichier précédent est conservé."),
            texte::A("Erreur !"), Icone::Erreur);
}

}  // namespace melo
