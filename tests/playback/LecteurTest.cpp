// The player's choices where the library changed under it, and the reset of
// the playing state at connection.
#include <gtest/gtest.h>

#include <functional>

#include "app/Profil.h"
#include "console/Controle.h"
#include "support/Texte.h"
#include "playback/Banc.h"

namespace melo::test {
namespace {

// The exact line the room must receive when an automatic draw finds nothing; it is compared whole,
// leading space included.
const char* const kRienATirer = " :-( Erreur ! Aucun titre à tirer au hasard ! :-(";

// Removes each entry found directly in the directory, without descending; the directory itself
// stays, so it is still listed but holds no file.
void Vide(const std::filesystem::path& repertoire) {
  for (const auto& e : std::filesystem::directory_iterator(repertoire)) std::filesystem::remove(e.path());
}

// Three ways for the draw to find nothing, each on a fresh Banc: each must turn the automatic mode
// off, queue nothing, say kRienATirer once and leave nothing for the next tick to start.
TEST(TirageAuto, NothingToDrawStopsTheAutomaticMode) {
  struct Cas {
    const char* nom;
    std::function<void(Banc&)> prepare;
  };
  const std::vector<Cas> cas = {
      {"one directory emptied",
       [](Banc& b) {
         // Blues is the B directory (B7 names "Blues 07.mp3" below), so with RepAuto set to "B"
         // the draw is limited to a directory that is now empty.
         Vide(b.Dossier() / "data" / "Blues");
         b.Bot().lecteur.RepAuto = "B";
       }},
      {"empty index", [](Banc& b) { b.Bot().biblio.NbTitresIndex = 0; }},
      {"index past the listing",
       [](Banc& b) {
         // The file goes, but the index still names it: every one of the entries 1 to
         // NbTitresIndex is set to B7, so whichever one is drawn points at a missing file.
         std::filesystem::remove(b.Dossier() / "data" / "Blues" / "Blues 07.mp3");
         Bibliotheque& bi = b.Bot().biblio;
         for (int i = 1; i <= bi.NbTitresIndex; ++i) bi.IndexTitres[i] = "B7";
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    c.prepare(b);
    // Reads and drops the room's lines so far, so the comparison below sees only what the draw
    // said.
    b.LignesSalle();
    b.Bot().lecteur.ModeAuto = true;
    b.Bot().lecteur.TirageAuto();
    EXPECT_FALSE(b.Bot().lecteur.ModeAuto);
    EXPECT_EQ(b.Bot().file.NbAttente, 0);
    EXPECT_EQ(b.LignesSalle(), std::vector<std::string>{kRienATirer});
    // The next tick finds nothing to start.
    b.Sim().Execute("wait 2");
    // The automatic mode is off, so the tick after two seconds must not draw again or start
    // anything.
    EXPECT_EQ(b.Bot().lecteur.EnLecture, 0);
    EXPECT_TRUE(b.LignesSalle().empty());
  }
}

// Twenty draws limited to J; after every call the queue must hold exactly one entry, so a draw
// never stacks a second one on the first.
TEST(TirageAuto, OneDirectoryDrawsItsTitlesWithTheLetter) {
  Banc b;
  Lecteur& l = b.Bot().lecteur;
  l.RepAuto = "J";
  l.ModeAuto = true;
  for (int i = 0; i < 20; ++i) {
    l.TirageAuto();
    ASSERT_EQ(b.Bot().file.NbAttente, 1);
    // ListeAttente is read from index 1: slot 1 is the head of the queue.
    const EntreeAttente& e = b.Bot().file.ListeAttente[1];
    // The relative path uses backslashes and is compared in UTF-8, whatever the platform.
    const std::string relatif = texte::VersUtf8(e.CheminRelatif);
    EXPECT_TRUE(relatif == "J\\Ballade.mp3" || relatif == "J\\Solo.mid" || relatif == "J\\Swing.mp3") << relatif;
    EXPECT_TRUE(e.Selection == "J1" || e.Selection == "J2" || e.Selection == "J3") << e.Selection;
    // The requester shown for drawn titles, with its leading space.
    EXPECT_EQ(e.Demandeur, " Mode automatique");
    EXPECT_TRUE(FichierExiste(e.Chemin));
  }
}

// Both titles are accepted while B1's file still exists; its removal is only seen when B1 is due
// to start, and B2 must then start in the same wait.
TEST(JoueTitre, VanishedFileIsSkippedAndTheQueueGoesOn) {
  Banc b;
  b.Sim().Execute("title-length 5");
  b.Bot().file.DemandeTitre("B1", "Bob");
  b.Bot().file.DemandeTitre("B2", "Bob");
  std::filesystem::remove(b.Dossier() / "data" / "Blues" / "Blues 01.mp3");
  b.LignesSalle();
  b.Sim().Execute("wait 3");
  std::vector<std::string> l = b.LignesSalle();
  ASSERT_GE(l.size(), 3u);
  EXPECT_NE(l[0].find("Sélection : B1"), std::string::npos);
  // B1 is announced first and only then fails, so the error line comes between the two
  // announcements.
  EXPECT_EQ(l[1], " :-( Erreur ! Titre non trouvé ! :-(");
  EXPECT_NE(l[2].find("Sélection : B2"), std::string::npos);
  EXPECT_EQ(b.Bot().file.NbAttente, 0);
  EXPECT_EQ(b.Bot().lecteur.EnLecture, 1);
  EXPECT_EQ(b.Bot().lecteur.SelectionEnCours, "B2");
}

// Every field set below is put back to its idle value, and the volume goes back to 50 on both the
// player and the console.
TEST(Reinitialise, ResetsThePlayingStateAndTheVolume) {
  Banc b;
  Melorama& m = b.Bot();
  m.file.DemandeTitre("A1", "Bob");
  Lecteur& l = m.lecteur;
  l.EnLecture = 1;
  l.EnPause = l.PauseDemandee = l.ModeAuto = l.SortieModeAuto = true;
  l.RepAuto = "B";
  l.CompteurSilence = 12;
  l.tempoannonce = 100;
  m.micro.MicroBloque = m.micro.VoixBloquee = m.micro.BlocageSignale = true;
  m.micro.tempmicbloque = 5;
  m.micro.tempoversion = 6;
  m.annonces.IndexAnnonce = 3;
  // The volume is set to 80 on both the player and the console, so reading 50 afterwards shows
  // that Reinitialise resets each one.
  m.pf.MPlayer.FixeVolume(80);
  m.console.ScrollVolume_Change(80);
  l.Reinitialise();
  EXPECT_EQ(m.file.NbAttente, 0);
  EXPECT_EQ(l.EnLecture, 0);
  EXPECT_FALSE(l.EnPause || l.PauseDemandee || l.ModeAuto || l.SortieModeAuto);
  EXPECT_EQ(l.RepAuto, "");
  EXPECT_EQ(l.CompteurSilence, 0);
  EXPECT_EQ(l.tempoannonce, 0);
  EXPECT_FALSE(m.micro.MicroBloque || m.micro.VoixBloquee || m.micro.BlocageSignale);
  EXPECT_EQ(m.micro.tempmicbloque, 0);
  EXPECT_EQ(m.micro.tempoversion, 0);
  EXPECT_EQ(m.annonces.IndexAnnonce, 0);
  EXPECT_EQ(m.pf.MPlayer.Volume(), 50);
  EXPECT_EQ(ValeurDe(m.console.Controles(), "ScrollVolume"), "50");
  // The slider holds the bare number; the label shows it with " %".
  EXPECT_EQ(ValeurDe(m.console.Controles(), "ValeurVolume"), "50 %");
}


// B1 starts within the first 1.5 s of a 5 s title, so the error surely lands while B1 is playing
// and B2 is still waiting.
TEST(MPlayer_Erreur, AStartedTitleThatFailsTakesTheFailurePathAndTheQueueGoesOn) {
  Banc b;
  b.Sim().Execute("title-length 5");
  b.Bot().file.DemandeTitre("B1", "Bob");
  b.Bot().file.DemandeTitre("B2", "Bob");
  b.Sim().Execute("wait 1.5");
  ASSERT_EQ(b.Bot().lecteur.SelectionEnCours, "B1");
  b.LignesSalle();
  // The player program died under B1.
  b.Bot().pf.MPlayer.ErreurLecture("the player program ended");
  // Both are checked at once, before any tick: the failure frees the player and stops the reading
  // timer right away.
  EXPECT_EQ(b.Bot().lecteur.EnLecture, 0);
  EXPECT_FALSE(b.Bot().minuteries.TimerLecture->Actif());
  b.Sim().Execute("wait 1.5");
  std::vector<std::string> l = b.LignesSalle();
  ASSERT_GE(l.size(), 2u);
  // The message ends with a space that the comparison requires.
  EXPECT_EQ(l[0], " :-( Erreur !! problème de lecture de ce morceau ! :-( ");
  EXPECT_NE(l[1].find("Sélection : B2"), std::string::npos);
  EXPECT_EQ(b.Bot().lecteur.SelectionEnCours, "B2");
  // Late news of a title already given up changes nothing.
  b.Bot().lecteur.RetourAttente();
  // EnLecture is forced to 0 so the next error comes with no title marked as playing; the room
  // must then hear nothing.
  b.Bot().lecteur.EnLecture = 0;
  b.Bot().pf.MPlayer.ErreurLecture("late");
  EXPECT_TRUE(b.LignesSalle().empty());
}

}  // namespace
// "Nombre en attente" follows the queue while a title plays, not only when
// it starts: the room hears "position n° 1" while the console must say 1.
TEST(Console, WaitingCountFollowsTheQueueWhileATitlePlays) {
  Banc b;
  Controle& c = b.Bot().console;
  b.Sim().Execute("title-length 30");
  // Empty before any title has started.
  EXPECT_EQ(c.Label8(), "");
  b.Sim().Execute("say Bob $A1");
  b.Sim().Execute("wait 2");
  ASSERT_EQ(b.Bot().lecteur.EnLecture, 1);
  // A1 is playing and nothing waits behind it.
  EXPECT_EQ(c.Label8(), "0");
  // Two requests made while A1 plays must be counted at once, not when A1 ends.
  for (const char* demande : {"say Bob $A2", "say Alice $A3"}) {
    b.Sim().Execute(demande);
    b.Sim().Execute("wait 1");
  }
  EXPECT_EQ(c.Label8(), "2");
  b.Sim().Execute("wait 30");  // the next title starts
  // A2 has started and only A3 is left waiting.
  EXPECT_EQ(c.Label8(), "1");
  c.Stop();
  // Stop clears the count rather than showing 0.
  EXPECT_EQ(c.Label8(), "");
}

}  // namespace melo::test
