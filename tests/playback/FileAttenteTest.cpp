// The request queue: replies, slots, limits, erasure and head removal.
#include <gtest/gtest.h>

#include "playback/Banc.h"

namespace melo::test {
namespace {

using Codes = std::vector<std::string>;

// The position is the one announced for the first title, NbAttente plus one at the time of the
// request, even when nothing gets added (51 with 50 waiting).
std::string Enregistree(const std::string& qui, int position) {
  return "Demande bien enregistrée, " + qui + ", en position d'attente n° " + std::to_string(position);
}

// Fills the queue with `n` placeholder entries asked by "Zoe".
void Remplit(FileAttente& f, int n) {
  // Writes the slots and the count directly rather than going through DemandeTitre, and the codes
  // Z1 to Zn cannot be mistaken for real selections.
  for (int i = 1; i <= n; ++i) {
    f.ListeAttente[i] = EntreeAttente{"Zoe", "", "", "", "", "", "Z" + std::to_string(i), ""};
  }
  f.NbAttente = static_cast<int16_t>(n);
}

TEST(DemandeTitre, QueuesTheTitleWithItsInformationAndAnswers) {
  Banc b;
  // Consumes the lines posted so far, so later reads only see what follows the request.
  b.LignesSalle();
  b.Bot().file.DemandeTitre("A1", "Bob");
  const EntreeAttente& e = b.Bot().file.ListeAttente[1];
  EXPECT_EQ(b.Bot().file.NbAttente, 1);
  EXPECT_EQ(e.Demandeur, "Bob");
  EXPECT_EQ(e.Titre, "Bonjour");
  EXPECT_EQ(e.Artiste, "Groupe X");
  EXPECT_EQ(e.Album, "Album Un");
  EXPECT_EQ(e.Duree, "03:00");
  EXPECT_EQ(e.Selection, "A1");
  // The stored relative path is converted to UTF-8 before comparison and uses backslashes as
  // separators.
  EXPECT_EQ(texte::VersUtf8(e.CheminRelatif), "Années 80\\Bonjour.mp3");
  EXPECT_EQ(e.Chemin, Joint(Joint(b.Bot().biblio.CheminData, b.Bot().biblio.Repertoires[1]), "Bonjour.mp3"));
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("Bob", 1));
}

// C010 stays as typed in Selection while still resolving to the tenth title, Chanson 10.
TEST(DemandeTitre, KeepsTheSelectionAsTypedAndFillsMissingTags) {
  Banc b;
  b.Bot().file.DemandeTitre("C010", "Bob");
  b.Bot().file.DemandeTitre("A2", "Ann");  // Café.mp3 has no tag
  EXPECT_EQ(b.Selections(), (Codes{"C010", "A2"}));
  EXPECT_EQ(b.Bot().file.ListeAttente[1].Titre, "Chanson 10");
  const EntreeAttente& cafe = b.Bot().file.ListeAttente[2];
  EXPECT_EQ(texte::VersUtf8(cafe.Artiste), "Non renseigné");
  EXPECT_EQ(texte::VersUtf8(cafe.Album), "Non renseigné");
}

TEST(DemandeTitre, RefusalsLeaveTheQueueAlone) {
  struct Cas {
    const char* selection;
    int dejaEnAttente;
    const char* reponse;
  };
  // The B1 case starts with 49 waiting and is already refused, while the next test shows that 48
  // waiting still accepts one.
  const Cas cas[] = {
      {"X1", 0, " :-( Erreur ! Répertoire non trouvé ! :-("},
      {"A4", 0, "Erreur ! Le n° choisi est supérieur au nombre de titres (3 ) dans le répertoire !"},
      {"B1", 49, "Erreur ! programmation limitée à 50 titres ! Il ne reste plus de place en mémoire."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.selection);
    Banc b;
    // A fresh bench per case, so each refusal is checked against a queue holding exactly
    // dejaEnAttente entries.
    Remplit(b.Bot().file, c.dejaEnAttente);
    b.LignesSalle();
    b.Bot().file.DemandeTitre(c.selection, "Bob");
    EXPECT_EQ(b.Bot().file.NbAttente, c.dejaEnAttente);
    EXPECT_EQ(b.DerniereLigneSalle(), c.reponse);
  }
}

TEST(DemandeTitre, FortyEightWaitingStillTakesOne) {
  Banc b;
  Remplit(b.Bot().file, 48);
  b.Bot().file.DemandeTitre("B1", "Bob");
  EXPECT_EQ(b.Bot().file.NbAttente, 49);
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("Bob", 49));
}

TEST(DemandeTitre, NumbersFollowTheListingAtTheTimeOfTheRequest) {
  Banc b;
  // Deleting the third Blues file leaves 6 titles, and the bound in the refusal comes from the
  // listing read at request time.
  std::filesystem::remove(b.Dossier() / "data" / "Blues" / "Blues 03.mp3");
  b.Bot().file.DemandeTitre("B7", "Bob");  // the listing now has 6 titles
  EXPECT_EQ(b.DerniereLigneSalle(), "Erreur ! Le n° choisi est supérieur au nombre de titres (6 ) dans le répertoire !");
  EXPECT_EQ(b.Bot().file.NbAttente, 0);
}

TEST(DemandeTitre, DuringTheAutomaticModeTakesEntryOneAndEndsTheMode) {
  Banc b;
  Lecteur& l = b.Bot().lecteur;
  l.ModeAuto = true;
  Remplit(b.Bot().file, 1);  // the pick waiting
  // With ModeAuto set, slot 1 holds the automatic pick. The request replaces it rather than
  // queuing after it, the mode ends and SortieModeAuto is raised.
  b.Bot().file.DemandeTitre("B2", "Bob");
  EXPECT_FALSE(l.ModeAuto);
  EXPECT_TRUE(l.SortieModeAuto);
  EXPECT_EQ(b.Selections(), (Codes{"B2"}));
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("Bob", 1));
}

TEST(DemandePlage, ShortensTheRangeToFiftyWaiting) {
  Banc b;
  Remplit(b.Bot().file, 45);
  b.LignesSalle();
  // 45 waiting plus C1 to C20 would make 65, so only C1 to C5 fit up to 50, and the reply
  // announces position 46.
  b.Bot().file.DemandePlage('C', 1, 20, "opr en console");
  Codes s = b.Selections();
  ASSERT_EQ(s.size(), 50u);
  EXPECT_EQ(Codes(s.begin() + 45, s.end()), (Codes{"C1", "C2", "C3", "C4", "C5"}));
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("opr en console", 46));
}

TEST(DemandePlage, AddsNothingWhenFiftyWait) {
  Banc b;
  Remplit(b.Bot().file, 50);
  b.Bot().file.DemandePlage('C', 1, 3, "opr en console");
  EXPECT_EQ(b.Bot().file.NbAttente, 50);
  // Nothing is added, yet the reply still announces position 51, one past the count.
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("opr en console", 51));
}

TEST(DemandePlage, StopsAtTheLastTitleOfTheDirectory) {
  Banc b;
  b.Bot().file.DemandeTitre("A1", "Ann");
  b.LignesSalle();
  // B5 to B10 is cut at B7, the last of the Blues directory's 7 titles, and the reply gives
  // position 2, the first one added.
  b.Bot().file.DemandePlage('B', 5, 10, "Bob");
  EXPECT_EQ(b.Selections(), (Codes{"A1", "B5", "B6", "B7"}));
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("Bob", 2));
  const EntreeAttente& b5 = b.Bot().file.ListeAttente[2];
  // The Blues titles sit in a data subfolder, which the relative path keeps.
  EXPECT_EQ(texte::VersUtf8(b5.CheminRelatif), "Blues\\data\\Blues 05.mp3");
  EXPECT_EQ(b5.Titre, "Blues 5");
}

TEST(DemandePlage, BeyondTheDirectoryQueuesNothingButStillAnswers) {
  Banc b;
  b.Bot().file.DemandeTitre("A1", "Ann");
  b.LignesSalle();
  // A range starting past the last title adds nothing but still answers with the next position.
  b.Bot().file.DemandePlage('B', 20, 30, "Bob");
  EXPECT_EQ(b.Selections(), (Codes{"A1"}));
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("Bob", 2));
}

TEST(DemandePlage, UnknownLetter) {
  Banc b;
  b.LignesSalle();
  b.Bot().file.DemandePlage('X', 1, 3, "Bob");
  EXPECT_EQ(b.Bot().file.NbAttente, 0);
  // An unknown letter gets the same reply as an unknown directory in DemandeTitre.
  EXPECT_EQ(b.DerniereLigneSalle(), " :-( Erreur ! Répertoire non trouvé ! :-(");
}

TEST(DemandePlage, DuringTheAutomaticModeStartsAtEntryOne) {
  Banc b;
  b.Bot().lecteur.ModeAuto = true;
  Remplit(b.Bot().file, 1);
  b.Bot().file.DemandePlage('B', 1, 3, "Bob");
  EXPECT_EQ(b.Selections(), (Codes{"B1", "B2", "B3"}));
  EXPECT_FALSE(b.Bot().lecteur.ModeAuto);
  EXPECT_TRUE(b.Bot().lecteur.SortieModeAuto);
  EXPECT_EQ(b.DerniereLigneSalle(), Enregistree("Bob", 1));
}

TEST(effaceproguser, RemovesOneRequesterAndKeepsTheOrder) {
  Banc b;
  FileAttente& f = b.Bot().file;
  const char* qui[] = {"Bob", "Ann", "Bob", "Bob", "Ann"};
  for (int i = 0; i < 5; ++i) f.DemandeTitre("B" + std::to_string(i + 1), qui[i]);
  // The requester match is case-sensitive, so "bob" erases nothing and NbEffaces stays at 0.
  f.effaceproguser("bob");
  EXPECT_EQ(f.NbEffaces, 0);
  EXPECT_EQ(f.NbAttente, 5);
  f.effaceproguser("Bob");
  // NbEffaces reads 3 after Bob's three entries go, and Ann's B2 and B5 move up to slots 1 and 2
  // in their original order.
  EXPECT_EQ(f.NbEffaces, 3);
  EXPECT_EQ(b.Selections(), (Codes{"B2", "B5"}));
  EXPECT_EQ(f.ListeAttente[1].Demandeur, "Ann");
  EXPECT_EQ(f.ListeAttente[2].Titre, "Blues 5");
}

TEST(DefileTete, RemovesTheHeadAndNeverGoesBelowZero) {
  Banc b;
  FileAttente& f = b.Bot().file;
  // On an empty queue DefileTete leaves the count at 0 rather than going negative.
  f.DefileTete();
  EXPECT_EQ(f.NbAttente, 0);
  Remplit(f, 3);
  f.DefileTete();
  // Removing the head shifts the remaining entries up one slot.
  EXPECT_EQ(b.Selections(), (Codes{"Z2", "Z3"}));
  f.DefileTete();
  f.DefileTete();
  EXPECT_EQ(f.NbAttente, 0);
  f.DefileTete();
  EXPECT_EQ(f.NbAttente, 0);
}

}  // namespace
}  // namespace melo::test
