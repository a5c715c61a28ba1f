/*
 * Tests the title search. IndexeTitre turns a LigneCatalogue into a TitreIndexe whose ligne shows
 * code, title and artist. ReponseRecherche keeps titles matching every query word, without case or
 * accents, and builds a CR LF-joined reply. IndexRecherche fills in slices through Commence and
 * Tranche until Pret. The bot answers $CHERCHE through the simulator, with both sides in UTF-8
 * through A and VersUtf8.
 */
#include "chat/Recherche.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "library/Bibliotheque.h"
#include "publishing/PageCatalogue.h"
#include "sim/Simulateur.h"
#include "support/Texte.h"

namespace melo {
namespace {

using texte::A;
using texte::VersUtf8;

// The last field is what shows when the others are empty ($A02). $B03 carries CR LF and LF inside
// its tags to check that a tag cannot add a line to a reply.
std::vector<TitreIndexe> Titres() {
  const LigneCatalogue lignes[] = {
      {"$A01", A("Été indien"), "Joe Dassin", A("Les Femmes de ma vie"), A("Été indien")},
      {"$A02", "", "", "", A("Cœur de pirate - Comme des enfants")},
      {"$B01", "Ballade", "Trio J", A("Nuit d'été"), "Ballade"},
      {"$B02", "Swing", "", A("Nuit d'été"), "Swing"},
      {"$B03", "/msg Bob\r\n/quit", "x\ny", "", "piege"},
  };
  std::vector<TitreIndexe> t;
  for (const LigneCatalogue& l : lignes) t.push_back(IndexeTitre(l));
  return t;
}

// Words may come from different fields, but all must match one title, so "indien trio" finds
// nothing. At least two letters are needed across all words, punctuation excluded. The echoed
// query has its blanks and line ends folded to single spaces.
TEST(Recherche, Reponses) {
  struct Cas {
    std::string mots, reponse;  // UTF-8
  } cas[] = {
      {"ete", "$A01 Été indien - Joe Dassin\r\n$B01 Ballade - Trio J\r\n$B02 Swing"},
      {"ÉTÉ  INDIEN", "$A01 Été indien - Joe Dassin"},
      {"dassin femmes", "$A01 Été indien - Joe Dassin"},  // words from two fields
      {"coeur", "$A02 Cœur de pirate - Comme des enfants"},  // the file name when no tag
      {"CŒUR", "$A02 Cœur de pirate - Comme des enfants"},
      {"nuit trio", "$B01 Ballade - Trio J"},
      {"indien trio", "Aucun titre ne contient « indien trio »."},
      {"msg quit", "$B03 /msg Bob  /quit - x y"},  // a tag's line ends are blanks
      {"  zz\r\n/msg  Bob ", "Aucun titre ne contient « zz /msg Bob »."},
      {"a", "Tapez au moins 2 lettres, par exemple : $CHERCHE titre ou artiste"},
      {" ! $ ", "Tapez au moins 2 lettres, par exemple : $CHERCHE titre ou artiste"},
      {"", "Tapez au moins 2 lettres, par exemple : $CHERCHE titre ou artiste"},
      {"a b", "$B01 Ballade - Trio J"},  // two one-letter words make two letters
  };
  const std::vector<TitreIndexe> titres = Titres();
  for (const Cas& c : cas) EXPECT_EQ(VersUtf8(ReponseRecherche(titres, A(c.mots))), c.reponse) << c.mots;
}

// Eleven matches give eight lines, then a count of the remaining three.
TEST(Recherche, HuitLignesPuisLeReste) {
  std::vector<TitreIndexe> titres;
  for (int n = 1; n <= 11; ++n) {
    titres.push_back(IndexeTitre({"$C" + std::to_string(n), "Chanson " + std::to_string(n), "", "", "f"}));
  }
  std::string attendu;
  for (int n = 1; n <= 8; ++n) attendu += "$C" + std::to_string(n) + " Chanson " + std::to_string(n) + "\r\n";
  EXPECT_EQ(VersUtf8(ReponseRecherche(titres, "chanson")), attendu + "... et 3 autres : précisez votre recherche");
  titres.resize(8);
  // With exactly eight matches there is no tail and no final CR LF, so the last two bytes go. The
  // next line compares without VersUtf8 because all of it is ASCII.
  attendu.resize(attendu.size() - 2);
  EXPECT_EQ(ReponseRecherche(titres, "chanson"), attendu);
}

// Hostile sizes stay one short line: the echo and a tag are cut.
TEST(Recherche, TextesLongsCoupes) {
  const std::string long5000(5000, 'q');
  const std::string r = ReponseRecherche({}, long5000);
  // The echo keeps 80 characters followed by "...".
  EXPECT_EQ(r, A("Aucun titre ne contient « ") + std::string(80, 'q') + A("... »."));
  const TitreIndexe t = IndexeTitre({"$A01", long5000, "", "", "f"});
  EXPECT_EQ(t.ligne, "$A01 " + std::string(80, 'q') + "...");
}

// The index fills in slices, in library order, and only then is ready.
TEST(Recherche, IndexParTranches) {
  fixtures::DossierTemp dossier("recherche");
  fixtures::CreeBibliothequeTest(dossier.Chemin());
  const std::string data = dossier / "data";
  IndexRecherche index;
  EXPECT_FALSE(index.Pret());
  // Titles come out in the order of the listed names, coded $B and $j.
  index.Commence(data, {"Blues", "jazz"});
  int tranches = 0;
  // The cap of 100 slices stops an index that never becomes ready from hanging the test.
  while (!index.Pret() && tranches < 100) {
    index.Tranche(3);
    ++tranches;
  }
  ASSERT_TRUE(index.Pret());
  EXPECT_EQ(tranches, 4);  // 2 listings, 10 titles, 3 a slice
  std::vector<std::string> lignes;
  for (const TitreIndexe& t : index.Titres()) lignes.push_back(t.ligne);
  const std::vector<std::string> attendu = {
      "$B01 Blues 1 - Artiste B", "$B02 Blues 2 - Artiste B", "$B03 Blues 3 - Artiste B", "$B04 Blues 4 - Artiste B",
      "$B05 Blues 5 - Artiste B", "$B06 Blues 6 - Artiste B", "$B07 Blues 7 - Artiste B", "$j01 Ballade - Trio J",
      "$j02 Solo",                "$j03 Swing - Trio J"};
  EXPECT_EQ(lignes, attendu);
  // Starting again with no listings empties the titles and is ready at once.
  index.Commence(data, {});
  EXPECT_TRUE(index.Pret());
  EXPECT_TRUE(index.Titres().empty());
}

// A library too large for one slice: until the index is whole the asker is
// told to come back, then answered; all on the chat timer's ticks.
TEST(Recherche, PasPreteAvantLaFinDeLIndex) {
  fixtures::DossierTemp dossier("recherche-bot");
  fixtures::CreeBibliothequeTest(dossier.Chemin());
  for (int n = 1; n <= 999; ++n) {
    const std::string nom = "Piste " + std::to_string(n);
    fixtures::EcritMp3(dossier.Chemin() / "data" / "Pistes" / (nom + ".mp3"), fixtures::Mp3Simple(nom, "Lune", "", 1));
  }
  // Turns search on for the bot.
  std::ofstream(dossier.Chemin() / "melorama.ini", std::ios::binary) << "[Parametres]\r\nRecherche=1\r\n";
  sim::Simulateur s(dossier.Chemin(), 1);
  s.Execute("start");
  s.Execute("wait 1");
  // One second after start, the 999 extra titles are not yet indexed; six seconds later the same
  // query is answered.
  s.Execute("say Bob $CHERCHE piste 999");
  s.Execute("wait 6");
  s.Execute("say Bob $CHERCHE piste 999");
  s.Execute("wait 1");
  std::vector<std::string> pm;
  for (const std::string& l : s.Transcript()) {
    // 9 is the length of "] PM Bob ".
    if (l.find("] PM Bob ") != std::string::npos) pm.push_back(l.substr(l.find("] PM Bob ") + 9));
  }
  EXPECT_EQ(pm, (std::vector<std::string>{"Recherche pas encore prête, réessayez dans un instant.",
                                          "$P999 Piste 999 - Lune"}));
}

}  // namespace
}  // namespace melo
