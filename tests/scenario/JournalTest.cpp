// The journal's lines both programs write.
#include <gtest/gtest.h>

#include "scenario/Journal.h"
#include "support/Texte.h"

namespace melo::scenario {
namespace {

// Echappe doubles backslashes and writes CR and LF as \r and \n, leaving Windows-1252 bytes and
// trailing spaces alone. Horodatage prints milliseconds as seconds with three decimals: 62005
// gives "[62.005] ". LigneChat adds "CHAT ", while LigneSalle only escapes.
TEST(Journal, TextsAreEscapedAndStamped) {
  EXPECT_EQ(Echappe(texte::A("é \\ a\r\nb ")), "é \\\\ a\\r\\nb ");
  EXPECT_EQ(Horodatage(0), "[0.000] ");
  EXPECT_EQ(Horodatage(62005), "[62.005] ");
  EXPECT_EQ(LigneChat(texte::A("Bob  : à\r")), "CHAT Bob  : à\\r");
  EXPECT_EQ(LigneSalle(texte::A("ROOM Désolé\n")), "ROOM Désolé\\n");
  EXPECT_EQ(LigneSalle(texte::A("PM Zoé a\\b")), "PM Zoé a\\\\b");
  EXPECT_EQ(LigneSalle("TALK on"), "TALK on");
  EXPECT_EQ(LigneFin(), "EXIT");
}

// A path under the folder loses that prefix and uses forward slashes. An empty path, or one
// outside the folder, is left as is. LigneBoite writes "BOX", the title, " | " and the text.
TEST(Journal, PathsOfTheProgramsFolderAreRelative) {
  const std::filesystem::path dossier = std::filesystem::path("/d") / "melo";
  const std::string titre = (dossier / "data" / "Blues" / "b 1.mp3").string();
  EXPECT_EQ(CheminRelatif(titre, dossier), "data/Blues/b 1.mp3");
  EXPECT_EQ(CheminRelatif("", dossier), "");
  EXPECT_EQ(LigneLecteur("PLAY " + titre, dossier), "PLAY data/Blues/b 1.mp3");
  EXPECT_EQ(LigneLecteur("STOPPED /ailleurs/x.mp3", dossier), "STOPPED /ailleurs/x.mp3");
  EXPECT_EQ(LigneBoite("Erreur dans " + (dossier / "rights.txt").string(), "Droits", dossier),
            "BOX Droits | Erreur dans rights.txt");
}

// An empty word, or one the box has no button for, gives the default button. That is Oui for
// yes/no, Ok for OK/Cancel, and Annuler for the kind whose default is Cancel.
TEST(Journal, ABoxGetsItsQueuedAnswerOrItsDefaultButton) {
  struct Cas {
    Boutons boutons;
    const char* mot;
    Reponse reponse;
    const char* ligne;
  };
  const Cas cas[] = {
      {Boutons::OuiNon, "", Reponse::Oui, "ANSWER yes"},
      {Boutons::OuiNon, "no", Reponse::Non, "ANSWER no"},
      {Boutons::OuiNon, "ok", Reponse::Oui, "ANSWER yes"},
      {Boutons::OkAnnuler, "", Reponse::Ok, "ANSWER ok"},
      {Boutons::OkAnnuler, "cancel", Reponse::Annuler, "ANSWER cancel"},
      {Boutons::OkAnnuler, "yes", Reponse::Ok, "ANSWER ok"},
      {Boutons::OkAnnulerDefautAnnuler, "", Reponse::Annuler, "ANSWER cancel"},
      {Boutons::OkAnnulerDefautAnnuler, "ok", Reponse::Ok, "ANSWER ok"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.boutons)) + " " + c.mot);
    EXPECT_EQ(ReponseScript(c.boutons, c.mot), c.reponse);
    EXPECT_EQ(LigneReponse(c.reponse), c.ligne);
  }
}

}  // namespace
}  // namespace melo::scenario
