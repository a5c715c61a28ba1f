// The console model: settings applied at creation, keep-above, the two
// switches and their boxes, the volume, the buttons, the manual entry's
// refusals, the talk label and the two ways out.
#include "console/Controle.h"

#include <gtest/gtest.h>

#include "console/Banc.h"
#include "support/Texte.h"

namespace melo {
namespace {

using banc::Banc;
using banc::EcritFichier;
using texte::A;

// --- Creation ---

struct CasCreation {
  // Name shown by SCOPED_TRACE, so a failing row can be told from the others in the one test.
  const char* nom;
  std::vector<std::string> ini;  // empty: no melorama.ini
  std::vector<std::string> annonces;  // empty: no annonces.txt
  // One flag checks four things together: the Check1 tick, AnnoncesActives, the visibility of the
  // period box Text2 and whether the announcements timer runs.
  bool check1;
  // Held as int16_t, so a large period ends at 32767, as the "period capped" row expects for
  // 99999.
  int16_t periode;
  // Raw text of the period box. It keeps what the file said even when the period read from it
  // differs: "90sec" gives period 90 and the text "90sec".
  std::string text2;
  // Expected anti-silence switch, which Check2's tick and Text3's visibility must match.
  bool antiSilence;
  // Expected text of the delay box; the anti-silence delay must equal its leading number.
  std::string text3;
};

// Announcements file with keys 1 and 2. The "key 1 empty" row shows that a file without key 1
// leaves the switch off, just like a missing file.
const std::vector<std::string> kDeuxAnnonces{"[Texte]", "1=un", "2=deux"};

// A check box ticked, or a box shown, on the console as drawn.
bool Coche(const Melorama& m, const char* controle) { return ValeurDe(m.console.Controles(), controle) == "1"; }
// Reads the Visible property, not the value that Coche compares.
bool Montre(const Melorama& m, const char* controle) {
  return ValeurDe(m.console.Controles(), controle, Propriete::Visible) == "1";
}

// The switch comes on only with annonces=1, a period above zero and an announcements file with key
// 1. A period of 0, a missing period or a negative one falls back to 120 and leaves the switch
// off. A missing anti-silence delay shows 120, while a delay of 0 turns anti-silence off even
// though the file says "oui".
TEST(Creation, SettingsTable) {
  const CasCreation cas[] = {
      {"no ini", {}, kDeuxAnnonces, false, 120, "120", false, "120"},
      {"on 300", {"[Parametres]", "annonces=1", "tempoannonces=300"}, kDeuxAnnonces, true, 300, "300", false, "120"},
      {"period 0", {"[Parametres]", "annonces=1", "tempoannonces=0"}, kDeuxAnnonces, false, 120, "120", false, "120"},
      {"period missing", {"[Parametres]", "annonces=1"}, kDeuxAnnonces, false, 120, "120", false, "120"},
      {"no annonces.txt", {"[Parametres]", "annonces=1", "tempoannonces=300"}, {}, false, 300, "300", false, "120"},
      {"key 1 empty", {"[Parametres]", "annonces=1", "tempoannonces=300"}, {"[Texte]", "2=deux"}, false, 300, "300",
       false, "120"},
      {"switch off", {"[Parametres]", "annonces=0", "tempoannonces=90sec"}, kDeuxAnnonces, false, 90, "90sec", false,
       "120"},
      {"negative period", {"[Parametres]", "annonces=1", "tempoannonces=-5"}, kDeuxAnnonces, false, 120, "120", false,
       "120"},
      {"period capped", {"[Parametres]", "annonces=1", "tempoannonces=99999"}, kDeuxAnnonces, true, 32767, "99999",
       false, "120"},
      {"anti-silence, no delay", {"[Parametres]", "antisilence=1"}, {}, false, 120, "120", true, "120"},
      {"anti-silence 30", {"[Parametres]", "antisilence=1", "tempoantisilence=30"}, {}, false, 120, "120", true, "30"},
      {"delay 0, switch off", {"[Parametres]", "antisilence=oui", "tempoantisilence=0"}, {}, false, 120, "120", false,
       "120"},
  };
  // A new Banc for each row empties the folder named after the test again, so no row sees the
  // files of the row before.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    // An empty vector means the file is not written at all, which differs from an empty file.
    if (!c.ini.empty()) EcritFichier(b.FichierIni(), c.ini);
    if (!c.annonces.empty()) EcritFichier(b.FichierAnnonces(), c.annonces);
    Melorama& m = b.Cree();
    // Cree only builds the bot. The settings reach the console and the timers through Creation, so
    // the checks below need this call first.
    m.console.Creation();
    const Controle& k = m.console;
    EXPECT_EQ(Coche(m, "Check1"), c.check1);
    EXPECT_EQ(m.reglages.AnnoncesActives, c.check1);
    EXPECT_EQ(Montre(m, "Text2"), c.check1);
    EXPECT_EQ(m.minuteries.timerannonces->Actif(), c.check1);
    EXPECT_EQ(m.reglages.PeriodeAnnonces, c.periode);
    EXPECT_EQ(k.Text2, c.text2);
    EXPECT_EQ(m.reglages.AntiSilence, c.antiSilence);
    EXPECT_EQ(Coche(m, "Check2"), c.antiSilence);
    EXPECT_EQ(Montre(m, "Text3"), c.antiSilence);
    EXPECT_EQ(k.Text3(), c.text3);
    // Anti-silence takes its delay from the leading number of Text3, e.g. "120" gives 120.
    EXPECT_EQ(m.reglages.DelaiAntiSilence, texte::ValeurDebut(c.text3)) << "the player reads what the box holds";
    // Rows without a settings file expect MarqueOui set; rows with one expect it clear.
    EXPECT_EQ(k.MarqueOui, c.ini.empty()) << "marked at creation only without a settings file";
    EXPECT_EQ(k.Label3, "Titre");
    // No row opens a box at creation, not even when annonces=1 and the announcements file is
    // missing.
    EXPECT_TRUE(b.dialogues.boites.empty());
  }
}

// --- Keep-above ---

TEST(ToujoursDessus, NonIsSavedAndAppliedAtTheNextActivation) {
  // Without a PositionDessus key, Activation puts the console above other windows.
  Banc b;
  Melorama& m = b.Cree();
  m.console.Creation();
  m.console.Activation();
  EXPECT_TRUE(m.reglages.ConsoleDessus) << "no PositionDessus key";
  EXPECT_EQ(b.fenetres.dessus.back(), std::make_pair(Banc::kConsole, true));

  // ToujoursDessusNon writes "0" to the file, swaps the two marks and drops the console from the
  // top at once.
  m.console.ToujoursDessusNon();
  EXPECT_EQ(b.Ini("PositionDessus"), "0");
  EXPECT_FALSE(m.reglages.ConsoleDessus);
  EXPECT_TRUE(m.console.MarqueNon);
  EXPECT_FALSE(m.console.MarqueOui);
  EXPECT_EQ(b.fenetres.dessus.back(), std::make_pair(Banc::kConsole, false));

  // A restart reads the key when the console becomes active.
  Melorama& m2 = b.Cree();
  m2.console.Creation();
  m2.console.Activation();
  EXPECT_FALSE(m2.reglages.ConsoleDessus);
  EXPECT_TRUE(m2.console.MarqueNon);
  EXPECT_EQ(b.fenetres.dessus.back(), std::make_pair(Banc::kConsole, false));

  // The reverse path: the key becomes "1" and the console goes back on top at once.
  m2.console.ToujoursDessusOui();
  EXPECT_EQ(b.Ini("PositionDessus"), "1");
  EXPECT_TRUE(m2.console.MarqueOui);
  EXPECT_EQ(b.fenetres.dessus.back(), std::make_pair(Banc::kConsole, true));
}

// --- Announcement switch and period box ---

TEST(Annonces, TickingWithoutTheFileIsRefused) {
  // The settings ask for announcements, but no annonces.txt exists.
  Banc b;
  EcritFichier(b.FichierIni(), {"[Parametres]", "annonces=1", "tempoannonces=300"});
  Melorama& m = b.Cree();
  m.console.Creation();
  // Ticking is refused with one OK-only box, and the tick, the box and the timer are all undone.
  m.console.Check1_Change(true);
  ASSERT_EQ(b.dialogues.boites.size(), 1u);
  EXPECT_EQ(b.dialogues.boites[0].texte,
            A("Erreur ! il n'y a pas d'annonces ! Vous devez d'abord créer des annonces."));
  EXPECT_EQ(b.dialogues.boites[0].boutons, Boutons::Ok);
  EXPECT_FALSE(Coche(m, "Check1"));
  EXPECT_FALSE(Montre(m, "Text2"));
  EXPECT_FALSE(m.reglages.AnnoncesActives);
  EXPECT_FALSE(m.minuteries.timerannonces->Actif());
  // The refusal leaves the period from the file untouched.
  EXPECT_EQ(m.reglages.PeriodeAnnonces, 300);
}

TEST(Annonces, SwitchFollowsTheBoxWhenTheFileExists) {
  Banc b;
  EcritFichier(b.FichierAnnonces(), {"[Texte]"});  // no announcement: the switch still turns on
  Melorama& m = b.Cree();
  m.console.Creation();
  m.console.Check1_Change(true);
  EXPECT_TRUE(b.dialogues.boites.empty());
  EXPECT_TRUE(m.reglages.AnnoncesActives);
  EXPECT_TRUE(Montre(m, "Text2"));
  EXPECT_TRUE(m.minuteries.timerannonces->Actif());
  // Unticking hides the box and stops the timer again.
  m.console.Check1_Change(false);
  EXPECT_FALSE(m.reglages.AnnoncesActives);
  EXPECT_FALSE(Montre(m, "Text2"));
  EXPECT_FALSE(m.minuteries.timerannonces->Actif());
}

// Announcements on with period 120 and anti-silence on with no delay key, so both boxes start
// visible and hold "120".
struct BoitesDelai : ::testing::Test {
  Banc b;
  Melorama* m = nullptr;
  void SetUp() override {
    EcritFichier(b.FichierIni(), {"[Parametres]", "annonces=1", "tempoannonces=120", "antisilence=1"});
    EcritFichier(b.FichierAnnonces(), kDeuxAnnonces);
    m = &b.Cree();
    m->console.Creation();
  }
};

// Clicking empties the box. Enter takes the leading number, rounds it and caps it: "45 sec" gives
// 45, "29.6" gives 30 and "99999" gives 32767. The file keeps the typed text, and one box reports
// the period in force.
TEST_F(BoitesDelai, PeriodValidated) {
  struct Cas {
    std::string tape;
    int16_t periode;
  } cas[] = {{"45", 45}, {"45 sec", 45}, {"99999", 32767}, {"29.6", 30}};
  for (const auto& c : cas) {
    // Cleared on each pass, so every case must raise exactly one box.
    b.dialogues.boites.clear();
    m->console.Text2_Click();
    EXPECT_EQ(m->console.Text2, "");
    m->console.Text2 = c.tape;
    m->console.Text2_Entree();
    EXPECT_EQ(m->reglages.PeriodeAnnonces, c.periode) << c.tape;
    EXPECT_EQ(b.Ini("tempoannonces"), c.tape);
    ASSERT_EQ(b.dialogues.boites.size(), 1u);
    EXPECT_EQ(b.dialogues.boites[0].texte, A("Temporisation des annonces réglée à ") + texte::Dec(c.periode) + " secondes");
  }
}

// Input whose value is not above zero after rounding ("0.4" included) changes nothing, and no box
// appears.
TEST_F(BoitesDelai, PeriodNotAboveZeroDoesNothing) {
  for (const std::string tape : {"", "abc", "0", "-3", "0.4"}) {
    m->console.Text2_Click();
    EXPECT_EQ(m->reglages.PeriodeAnnonces, 120) << "a click keeps the period";
    m->console.Text2 = tape;
    m->console.Text2_Entree();
    EXPECT_EQ(m->reglages.PeriodeAnnonces, 120) << tape;
    EXPECT_EQ(b.Ini("tempoannonces"), "120") << tape;
  }
  EXPECT_TRUE(b.dialogues.boites.empty());
}

// Clicking Text3 empties it and sets the delay to 0, which turns anti-silence off while Check2
// stays ticked. Enter on the empty box keeps it off. A typed delay takes effect as soon as it
// changes; Enter then turns anti-silence back on, saves the delay and reports it.
TEST_F(BoitesDelai, SilenceBoxSuspendsThenRestores) {
  m->console.Text3_Click();
  EXPECT_EQ(m->console.Text3(), "");
  EXPECT_EQ(m->reglages.DelaiAntiSilence, 0);
  EXPECT_FALSE(m->reglages.AntiSilence);
  EXPECT_TRUE(Coche(*m, "Check2")) << "suspended, still ticked";
  m->console.Text3_Entree();
  EXPECT_FALSE(m->reglages.AntiSilence);
  EXPECT_TRUE(b.dialogues.boites.empty());

  m->console.Text3_Change("30");
  EXPECT_EQ(m->reglages.DelaiAntiSilence, 30);
  m->console.Text3_Entree();
  EXPECT_TRUE(m->reglages.AntiSilence);
  EXPECT_EQ(b.Ini("tempoantisilence"), "30");
  ASSERT_EQ(b.dialogues.boites.size(), 1u);
  EXPECT_EQ(b.dialogues.boites[0].texte, A("Temporisation antisilence réglée à 30 secondes"));
}

// With both switches off, clicks on the hidden boxes keep their "120" and Enter does not turn
// anti-silence back on. Only ticking Check2 does that.
TEST_F(BoitesDelai, HiddenBoxesTakeNoInput) {
  m->console.Check1_Change(false);
  m->console.Check2_Change(false);
  EXPECT_FALSE(Montre(*m, "Text3"));
  m->console.Text2_Click();
  m->console.Text3_Click();
  EXPECT_EQ(m->console.Text2, "120");
  EXPECT_EQ(m->console.Text3(), "120");
  m->console.Text3_Entree();
  EXPECT_FALSE(m->reglages.AntiSilence);
  EXPECT_TRUE(b.dialogues.boites.empty());
  m->console.Check2_Change(true);
  EXPECT_TRUE(m->reglages.AntiSilence);
  EXPECT_TRUE(Montre(*m, "Text3"));
}

// --- Volume ---

TEST(Volume, PlayerAndLabelFollowThePosition) {
  // Only Cree is called; the slider works without Creation. The cases include both ends, 0 and
  // 100.
  Banc b;
  Melorama& m = b.Cree();
  for (int p : {75, 0, 100, 50}) {
    m.console.ScrollVolume_Change(p);
    EXPECT_EQ(b.lecteur.volume, p);
    EXPECT_EQ(ValeurDe(m.console.Controles(), "ScrollVolume"), texte::Dec(p));
    EXPECT_EQ(ValeurDe(m.console.Controles(), "ValeurVolume"), texte::Dec(p) + " %");
  }
}

// --- Buttons ---

TEST(Boutons, PauseRepriseSkipAuto) {
  // Auto sends no line to the room; the other three buttons each send one, in order.
  Banc b;
  Melorama& m = b.Cree();
  m.console.Pause();
  EXPECT_TRUE(m.lecteur.PauseDemandee);
  // Set as the player itself would set it, so the check below shows that Reprise clears both
  // flags.
  m.lecteur.EnPause = true;
  m.console.Reprise();
  EXPECT_FALSE(m.lecteur.PauseDemandee);
  EXPECT_FALSE(m.lecteur.EnPause);
  m.console.Skip();
  EXPECT_EQ(b.lecteur.arrets, 1);
  m.console.Auto();
  EXPECT_TRUE(m.lecteur.ModeAuto);
  EXPECT_EQ(b.fenetres.lignes, (std::vector<std::string>{A("(*) Pause demandée par l'opérateur en console (*)"),
                                                         A("(*) Reprise demandée par l'opérateur en console (*)"),
                                                         A("(*) Skip demandé par l'opérateur en console (*)")}));
}

// In either mode Stop empties the queue, clears the playing flag, the silence counter, automatic
// mode and the microphone. Only the room message depends on the mode, and only outside automatic
// mode are the title, Label8 and Label9 blanked.
TEST(Boutons, StopInAutomaticModeAndWithTitlesWaiting) {
  for (bool automatique : {true, false}) {
    SCOPED_TRACE(automatique);
    Banc b;
    Melorama& m = b.Cree();
    Controle& k = m.console;
    m.lecteur.ModeAuto = automatique;
    // Nonzero state set beforehand, so each reset below is visible.
    m.lecteur.EnLecture = 1;
    m.lecteur.CompteurSilence = 40;
    m.file.NbAttente = 3;
    m.lecteur.Etat.titre = "t";
    m.lecteur.Etat.selection = "A1";
    m.lecteur.Etat.position = "01:10";
    k.Stop();
    EXPECT_EQ(m.file.NbAttente, 0);
    EXPECT_EQ(m.lecteur.EnLecture, 0);
    EXPECT_EQ(m.lecteur.CompteurSilence, 0);
    EXPECT_FALSE(m.lecteur.ModeAuto);
    EXPECT_FALSE(m.salle.MicroPris);
    EXPECT_EQ(b.fenetres.lignes.back(), automatique ? A("Arrêt provoqué par l'opérateur en console.")
                                                    : A("(*) Programmation annulée par l'opérateur en console (*)"));
    if (!automatique) {
      EXPECT_EQ(ValeurDe(k.Controles(), "Titre"), "");
      EXPECT_EQ(k.Label8(), "");
      EXPECT_EQ(ValeurDe(k.Controles(), "Label9"), "");
    }
  }
}

// --- Manual entry ---

TEST(EntreeManuelle, MalformedEntriesAreRefused) {
  // Compared character for character, double space and trailing space included.
  const std::string tiret =
      A("Erreur ! le tiret doit être en 3ème, 4ème  ou 5 ème position ! Ex: A5-40 ou A100-120 ");
  const std::string ordre = A("Erreur ! le deuxième nombre doit être > au premier !");
  const std::string commande = "Erreur de commande !";
  // "B7-3" and "b5-5" fail the order check, so equal numbers are refused too and a lower-case
  // letter gets past the letter check. The dash cases put it in 2nd, 6th or 1st place. The rest
  // lack a number, give zero, start with a digit, start with an accented letter or are a lone
  // letter.
  const std::pair<std::string, std::string> cas[] = {
      {"B7-3", ordre},   {"b5-5", ordre},         {"A-5", tiret},       {"A1000-1010", tiret},
      {"-A5", tiret},    {"AB", commande},        {"A0", commande},
      {"5A", commande},  {A("é12"), commande},   {"A", commande},
  };
  for (const auto& [tape, message] : cas) {
    SCOPED_TRACE(tape);
    Banc b;
    Melorama& m = b.Cree();
    // The typed text is passed in directly rather than through the Text1 field.
    m.console.Text1_Entree(tape);
    ASSERT_EQ(b.dialogues.boites.size(), 1u);
    EXPECT_EQ(b.dialogues.boites[0].texte, message);
    EXPECT_EQ(b.dialogues.boites[0].titre, "Erreur !");
    EXPECT_EQ(b.dialogues.boites[0].icone, Icone::Erreur);
    EXPECT_EQ(b.dialogues.boites[0].boutons, Boutons::Ok);
    EXPECT_EQ(m.console.Text1, "") << "emptied after an error too";
    // A refused entry sends nothing to the room and queues nothing.
    EXPECT_TRUE(b.fenetres.lignes.empty());
    EXPECT_EQ(m.file.NbAttente, 0);
  }
}

// An empty entry raises no box and sends nothing.
TEST(EntreeManuelle, EmptyBoxDoesNothing) {
  Banc b;
  Melorama& m = b.Cree();
  m.console.Text1_Entree("");
  EXPECT_TRUE(b.dialogues.boites.empty());
  EXPECT_TRUE(b.fenetres.lignes.empty());
}

// --- Talk label ---

TEST(LabelParler, PressAndReleaseThreeHundredMillisecondsApart) {
  // No Avance is called, yet the presses land at 0, 300, 600 and 900. So each click waits on the
  // virtual clock within the call, and the second starts where the first ended.
  Banc b;
  Melorama& m = b.Cree();
  // Set beforehand to show that the label leaves the microphone flag as it was.
  m.salle.MicroPris = true;
  m.console.LabelParler_Click();
  m.console.LabelParler_Click();
  const std::vector<std::pair<std::string, int64_t>> attendu{{"down", 0}, {"up", 300}, {"down", 600}, {"up", 900}};
  EXPECT_EQ(b.fenetres.pressions, attendu);
  EXPECT_TRUE(m.salle.MicroPris);
}

// --- Ways out ---

TEST(Quitter, AnsweredNo) {
  // The console leaves the top before the question is asked. A No answer then sends nothing and
  // leaves the saved switch and period as they were.
  Banc b;
  EcritFichier(b.FichierIni(), {"[Parametres]", "annonces=1", "tempoannonces=300"});
  Melorama& m = b.Cree();
  m.console.Creation();
  b.dialogues.reponses.push_back(Reponse::Non);
  m.console.Quitter();
  ASSERT_EQ(b.dialogues.boites.size(), 1u);
  const auto& boite = b.dialogues.boites[0];
  EXPECT_EQ(boite.texte, A("Attention, vous allez refermer le Bot ! Vous confirmez ?"));
  EXPECT_EQ(boite.titre, "Confirmation");
  EXPECT_EQ(boite.icone, Icone::Question);
  EXPECT_EQ(boite.boutons, Boutons::OuiNon);
  EXPECT_EQ(b.fenetres.dessus.back(), std::make_pair(Banc::kConsole, false));
  EXPECT_TRUE(b.fenetres.lignes.empty());
  EXPECT_EQ(b.Ini("annonces"), "1");
  EXPECT_EQ(b.Ini("tempoannonces"), "300");
}

// No settings file here, so the switch starts off and the box keeps "120". Text2_Click on the
// hidden box leaves that text, and it is what a Yes answer saves, together with "0" for the
// switch, before the throw.
TEST(Quitter, AnsweredYesSavesTheSwitchAndTheBox) {
  Banc b;
  Melorama& m = b.Cree();
  m.console.Creation();
  m.console.Text2_Click();  // hidden: nothing
  m.console.Check1_Change(false);
  m.salle.MicroPris = true;
  b.dialogues.reponses.push_back(Reponse::Oui);
  EXPECT_THROW(m.console.Quitter(), FinDuProgramme);
  EXPECT_EQ(b.fenetres.lignes, std::vector<std::string>{A("Le bot est arrêté ...")});
  EXPECT_FALSE(m.salle.MicroPris);
  EXPECT_EQ(b.Ini("annonces"), "0");
  EXPECT_EQ(b.Ini("tempoannonces"), "120");
}

// A click on the visible period box empties it, and quitting saves that empty text as it stands.
TEST(Quitter, EmptiedPeriodBoxIsSavedEmpty) {
  Banc b;
  EcritFichier(b.FichierIni(), {"[Parametres]", "annonces=1", "tempoannonces=300"});
  EcritFichier(b.FichierAnnonces(), kDeuxAnnonces);
  Melorama& m = b.Cree();
  m.console.Creation();
  m.console.Text2_Click();
  b.dialogues.reponses.push_back(Reponse::Oui);
  EXPECT_THROW(m.console.Quitter(), FinDuProgramme);
  EXPECT_EQ(b.Ini("annonces"), "1");
  EXPECT_EQ(b.Ini("tempoannonces"), "");
}

// Both keep-above states are tried: the console leaves the top only when it was above. The path
// key is replaced by "pas de rep", one OK box is shown, nothing reaches the room and the
// microphone is left as it was.
TEST(ChangerRepertoireData, ForgetsThePathAndEnds) {
  for (bool dessus : {true, false}) {
    SCOPED_TRACE(dessus);
    Banc b;
    Melorama& m = b.Cree();
    m.reglages.ConsoleDessus = dessus;
    m.salle.MicroPris = true;
    EXPECT_THROW(m.console.ChangerRepertoireData(), FinDuProgramme);
    EXPECT_EQ(b.Ini("Chemin_Data"), "pas de rep");
    ASSERT_EQ(b.dialogues.boites.size(), 1u);
    EXPECT_EQ(b.dialogues.boites[0].texte, A("Chemin effacé. Vous devez relancer le programme."));
    EXPECT_EQ(b.dialogues.boites[0].boutons, Boutons::Ok);
    EXPECT_EQ(b.fenetres.dessus.size(), dessus ? 1u : 0u);
    EXPECT_TRUE(b.fenetres.lignes.empty());
    EXPECT_TRUE(b.fenetres.pressions.empty());
    EXPECT_TRUE(m.salle.MicroPris);
  }
}

}  // namespace
}  // namespace melo
