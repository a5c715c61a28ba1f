// The windows the console opens, on the virtual clock: the verification
// walk, the editors, the preferences, the title browser and the chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/DirPathShell.h"
#include "console/linux/DisquesLinux.h"
#include "app/ListeFenetres.h"
#ifdef _WIN32
#include <windows.h>

#include "console/win32/DisquesWin32.h"
#endif
#include "fixtures/Mp3Factice.h"
#include "support/Texte.h"
#include "console/Banc.h"

namespace melo {
namespace {

namespace fs = std::filesystem;
using banc::Banc;
using texte::A;

// Read in binary, so tests can compare the "\r\n" endings byte for byte.
std::string Contenu(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A bot whose library is data/A (a1, a2, a3.mid) and data/B (b1, b2).
struct Fenetres : ::testing::Test {
  Banc b;
  Melorama* m = nullptr;
  // The library lies under the test's own folder.
  fs::path data = b.dossier / "data";

  void SetUp() override {
    using fixtures::EcritMp3;
    using fixtures::Mp3Simple;
    // Titles come from the tags, not the file names, as the walk's "Cinq" for b2 shows.
    EcritMp3(data / "Alpha" / "a1.mp3", Mp3Simple("Un", "Art", "Alb", 61));
    EcritMp3(data / "Alpha" / "a2.mp3", Mp3Simple("Deux", "Art", "Alb", 62));
    // Length given explicitly because the content holds zero bytes, which would end a C string
    // early.
    fixtures::EcritFichier(data / "Alpha" / "a3.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14));
    EcritMp3(data / "Beta" / "b1.mp3", Mp3Simple("Rock one", "Art", "Alb", 63));
    EcritMp3(data / "Beta" / "b2.wav", Mp3Simple("Cinq", "Art", "Alb", 64));
  }
  // The library is set by hand without a scan. Slot 0 is empty, so directories number from 1 and
  // show as letters: 1 gives "A…" and 2 gives "B…".
  Melorama& Cree() {
    m = &b.Cree();
    m->biblio.CheminData = data.string();
    m->biblio.Repertoires = {"", "Alpha", "Beta"};
    m->biblio.NbRepertoires = 2;
    return *m;
  }
  // True if any recorded box starts with the given text, after the same A conversion as the
  // messages.
  bool Boite(const std::string& debut) const {
    for (const auto& x : b.dialogues.boites)
      if (texte::CommencePar(x.texte, A(debut))) return true;
    return false;
  }
};

// --- Verification walk ---

TEST_F(Fenetres, WalkShowsEachTitleOnePerTickThenTheEndNotice) {
  // Opening shows A1 at once and each 100 ms tick moves one title on. After B2 the walk stays put,
  // so six samples end with B2 twice.
  Melorama& bot = Cree();
  // Set so that opening the walk drops the console from the top and STOP puts it back.
  bot.reglages.ConsoleDessus = true;
  TesteMP3& t = bot.testeMP3;
  bot.console.verifierMP3_Click();
  std::vector<std::string> vus{t.numero};
  for (int i = 0; i < 5; ++i) {
    b.boucle.Avance(100);
    vus.push_back(t.numero);
  }
  EXPECT_EQ(vus, (std::vector<std::string>{"A1", "A2", "A3", "B1", "B2", "B2"}));
  EXPECT_TRUE(t.Label1Visible);
  EXPECT_EQ(t.Titre, "Cinq");
  // A long wait shows the walk does not close the window when it runs out of titles.
  b.boucle.Avance(1000);
  EXPECT_TRUE(t.Visible) << "the window stays until STOP";
  t.Command1_Click();
  EXPECT_FALSE(t.Visible);
  // The console gave way at the opening and came back above at STOP.
  ASSERT_GE(b.fenetres.dessus.size(), 2u);
  EXPECT_EQ(b.fenetres.dessus.front(), std::make_pair(Banc::kConsole, false));
  EXPECT_EQ(b.fenetres.dessus.back(), std::make_pair(Banc::kConsole, true));
}

// Two ticks after opening, the walk is on the third title, the MIDI file. Its tag fields read "Non
// renseigné" and its duration a fixed placeholder.
TEST_F(Fenetres, MidiTitleShowsNoTagAndNoDuration) {
  Melorama& bot = Cree();
  bot.console.verifierMP3_Click();
  b.boucle.Avance(200);
  TesteMP3& t = bot.testeMP3;
  EXPECT_EQ(t.numero, "A3");
  EXPECT_EQ(t.Titre, A("Non renseigné"));
  EXPECT_EQ(t.interprete, A("Non renseigné"));
  EXPECT_EQ(t.Album, A("Non renseigné"));
  EXPECT_EQ(t.Duree, "xx.xx");
  EXPECT_EQ(t.Chemin, (data / "Alpha" / "a3.mid").string());
}

// STOP only takes effect at the end of the current step. A second open while stopping just brings
// the window forward, recorded as another "open", and the next tick closes it without moving on.
TEST_F(Fenetres, StopDuringTheThirdTitleClosesAfterThatStep) {
  Melorama& bot = Cree();
  TesteMP3& t = bot.testeMP3;
  bot.console.verifierMP3_Click();
  // 250 ms is past the tick that reached A3 and before the next one.
  b.boucle.Avance(250);
  ASSERT_EQ(t.numero, "A3");
  t.Command1_Click();
  EXPECT_TRUE(t.Visible);
  // A second "Vérifier fichiers MP3" brings it to the front, nothing more.
  bot.console.verifierMP3_Click();
  EXPECT_EQ(t.numero, "A3");
  b.boucle.Avance(100);
  EXPECT_FALSE(t.Visible);
  EXPECT_EQ(t.numero, "A3");
  EXPECT_EQ(b.dialogues.fenetres,
            (std::vector<std::string>{"open TesteMP3", "open TesteMP3", "closed TesteMP3"}));
  b.boucle.Avance(1000);
  EXPECT_EQ(t.numero, "A3");
}

// Listing directory 2 in the middle of the walk must not replace the walk's own listing; the next
// tick still lands on Alpha's a3.mid.
TEST_F(Fenetres, WalkKeepsItsListingWhileRequestsListOtherDirectories) {
  Melorama& bot = Cree();
  bot.console.verifierMP3_Click();
  b.boucle.Avance(100);
  bot.biblio.ListeFichiersRep(bot.biblio.CheminRepertoire(2));  // as a request would
  b.boucle.Avance(100);
  EXPECT_EQ(bot.testeMP3.Chemin, (data / "Alpha" / "a3.mid").string());
}

// --- Announcements editor ---

struct Editeur : Fenetres {
  // Keys are numbered from 1 in the given order.
  void Annonces(const std::vector<std::string>& lignes) {
    std::vector<std::string> f{"[Texte]"};
    for (size_t i = 0; i < lignes.size(); ++i) f.push_back(std::to_string(i + 1) + "=" + lignes[i]);
    banc::EcritFichier(b.FichierAnnonces(), f);
  }
  // The announcements are read before the editor opens, so its list holds the file's lines.
  EditeurAnnonces& Ouvre() {
    Melorama& bot = Cree();
    bot.annonces.litannonces();
    bot.console.Command3_Click();
    return bot.editeurAnnonces;
  }
};

// Command2 loads the selected line for editing and takes it out of the list, which leaves two
// entries. While editing, Command2 and Command1 do nothing. Adding appends the edited text last,
// and adding blanks only is ignored. The timer, off while the editor is open, runs after closing,
// and the file is renumbered 1 to 3.
TEST_F(Editeur, EditedLineGoesLastAndTheFileIsNumberedFromOne) {
  Annonces({"one", "two", "three"});
  EditeurAnnonces& e = Ouvre();
  EXPECT_FALSE(m->minuteries.timerannonces->Actif());
  e.Listedesannonces_Click(2);
  e.Command2_Click();
  EXPECT_EQ(e.Nouvannonce.ansi, "two");
  // The line buttons are hidden while editing.
  e.Listedesannonces_Click(1);
  e.Command2_Click();
  e.Command1_Click();
  EXPECT_EQ(e.ancienTexte, "two");
  EXPECT_EQ(e.Listedesannonces.size(), 2u);
  e.Nouvannonce_Change("two bis");
  e.ajout_annonce_Click();
  e.Nouvannonce_Change("   ");
  e.ajout_annonce_Click();
  e.Fermeture();
  EXPECT_EQ(Contenu(b.FichierAnnonces()), "[Texte]\r\n1=one\r\n2=three\r\n3=two bis\r\n");
  EXPECT_EQ(m->annonces.NbAnnonces, 3);
  EXPECT_TRUE(m->minuteries.timerannonces->Actif());
  EXPECT_TRUE(b.dialogues.boites.empty());
}

// Command1 asks for confirmation with Cancel as the default. A Cancel answer leaves the editor
// unmodified, so closing writes nothing and the bytes stay the same.
TEST_F(Editeur, DeletionAnsweredCancelKeepsTheFileUntouched) {
  Annonces({"one", "two"});
  const std::string avant = Contenu(b.FichierAnnonces());
  EditeurAnnonces& e = Ouvre();
  e.Listedesannonces_Click(1);
  b.dialogues.reponses.push_back(Reponse::Annuler);
  e.Command1_Click();
  ASSERT_EQ(b.dialogues.boites.size(), 1u);
  EXPECT_EQ(b.dialogues.boites[0].boutons, Boutons::OkAnnulerDefautAnnuler);
  EXPECT_FALSE(e.modifie);
  e.Fermeture();
  EXPECT_EQ(Contenu(b.FichierAnnonces()), avant);
}

// The queued Ok answers the deletion question. Deleting the only line and closing removes the
// file, tells the user and unticks the announcements switch ticked earlier.
TEST_F(Editeur, LastLineRemovedLeavesNoFileAndSwitchesTheRotationOff) {
  Annonces({"one"});
  b.dialogues.reponses.push_back(Reponse::Ok);
  EditeurAnnonces& e = Ouvre();
  m->console.Check1_Change(true);
  e.Listedesannonces_Click(1);
  e.Command1_Click();
  e.Fermeture();
  EXPECT_FALSE(fs::exists(b.FichierAnnonces()));
  EXPECT_TRUE(Boite("Il n'y a pas ou plus d'annonces !"));
  EXPECT_EQ(ValeurDe(m->console.Controles(), "Check1"), "0");
  EXPECT_FALSE(m->reglages.AnnoncesActives);
}

// 600 characters are cut to 511 with a notice. In the second line the euro becomes its code-page
// byte and the rouble a "?", with a notice. ListeAnnonces counts from 1, so the new lines sit at 2
// and 3 after "one".
TEST_F(Editeur, LongLinesAreCutAndReplacedCharactersAreTold) {
  Annonces({"one"});
  EditeurAnnonces& e = Ouvre();
  e.Nouvannonce_Change(std::string(600, 'x'));
  e.ajout_annonce_Click();
  EXPECT_TRUE(Boite("La ligne dépasse 511 caractères"));
  e.Nouvannonce_Change("prix \xE2\x82\xBD et \xE2\x82\xAC ?");  // rouble (none in the code page), euro
  e.ajout_annonce_Click();
  EXPECT_TRUE(Boite("Certains caractères ne peuvent pas être enregistrés"));
  e.Fermeture();
  EXPECT_EQ(m->annonces.ListeAnnonces[2], std::string(511, 'x'));
  EXPECT_EQ(m->annonces.ListeAnnonces[3], "prix ? et \x80 ?");
}

// The file is written to "annonces.txt.nouveau" first. A folder there that holds a file cannot be
// replaced, so the write fails, the old bytes remain and the count stays 2.
TEST_F(Editeur, FailedWriteKeepsTheOldFileAndTells) {
  Annonces({"one", "two"});
  const std::string avant = Contenu(b.FichierAnnonces());
  // The new file cannot be made: a folder holds its name (root too).
  fs::create_directories(b.dossier / "annonces.txt.nouveau" / "x");
  EditeurAnnonces& e = Ouvre();
  e.Nouvannonce_Change("three");
  e.ajout_annonce_Click();
  e.Fermeture();
  EXPECT_TRUE(Boite("Erreur ! Impossible d'enregistrer le fichier annonces.txt."));
  EXPECT_EQ(Contenu(b.FichierAnnonces()), avant);
  EXPECT_EQ(m->annonces.NbAnnonces, 2);
}

// --- Rights editor ---

TEST_F(Fenetres, RightsEditorAddsRemovesAndWritesAtClosing) {
  // The editor works on its own copy of the owners. Clicking add with the box's starting text,
  // with "Bob" again or with an empty name adds nothing. Spaces around "Carl" are trimmed, and
  // "bob" is kept apart from "Bob". Selecting 2 removes Ann, the second entry, so list indices
  // start at 1.
  banc::EcritFichier(b.dossier / "rights.txt", {"[Owners]", "1=Bob", "2=Ann"});
  Melorama& bot = Cree();
  bot.droits.LitDroits(bot.FichierDroits());
  DroitsOp& d = bot.droitsOp;
  bot.console.Droits_Click();
  d.ajouter_owner_Click();  // "Nom à ajouter" as it stands
  d.nom_owner_ajout_Click();
  for (const char* nom : {"  Carl  ", "Bob", "bob", ""}) {
    d.nom_owner_ajout_Change(nom);
    d.ajouter_owner_Click();
  }
  d.Listowners_Click(2);
  d.supprimer_owner_Click();
  EXPECT_EQ(bot.droits.NbOwners(), 2) << "in force only once closed";
  d.Fermeture();
  EXPECT_EQ(bot.droits.TableOwners, (std::vector<std::string>{"Bob", "Carl", "bob"}));
  // Names are joined with dashes, with one more at each end.
  EXPECT_EQ(bot.droits.ChaineOwners, "-Bob-Carl-bob-");
  EXPECT_EQ(Contenu(bot.FichierDroits()), "[Owners]\r\n1=Bob\r\n2=Carl\r\n3=bob\r\n");
}

// After a failed write the list stays in force while the file keeps the old owner. Removing every
// owner, each time at index 1, then closing deletes the file and leaves just "-".
TEST_F(Fenetres, RightsEditorEmptiedOrUnwritable) {
  banc::EcritFichier(b.dossier / "rights.txt", {"[Owners]", "1=Bob"});
  Melorama& bot = Cree();
  bot.droits.LitDroits(bot.FichierDroits());
  DroitsOp& d = bot.droitsOp;
  // A failed write: the old file stays, the new list is in force.
  fs::create_directories(b.dossier / "rights.txt.nouveau" / "x");
  bot.console.Droits_Click();
  d.nom_owner_ajout_Change("Zed");
  d.ajouter_owner_Click();
  d.Fermeture();
  EXPECT_TRUE(Boite("Erreur ! Impossible d'enregistrer le fichier rights.txt."));
  EXPECT_EQ(Contenu(bot.FichierDroits()), "[Owners]\r\n1=Bob\r\n");
  EXPECT_EQ(bot.droits.NbOwners(), 2);
  // Everything removed: no file is left.
  bot.console.Droits_Click();
  d.Listowners_Click(1);
  d.supprimer_owner_Click();
  d.Listowners_Click(1);
  d.supprimer_owner_Click();
  d.Fermeture();
  EXPECT_FALSE(fs::exists(bot.FichierDroits()));
  EXPECT_EQ(bot.droits.NbOwners(), 0);
  EXPECT_EQ(bot.droits.ChaineOwners, "-");
}

// --- Preferences ---

TEST_F(Fenetres, PreferencesCloseRefusedUntilAButtonAndFreePhraseNeedsText) {
  // With LienRoom=Perso the window opens on Option2 and Option4 with an empty phrase, and closing
  // is refused until a button is pressed. Option1 sets the link flag at once. Command1 with a free
  // phrase but no text is refused and the window stays. Saving writes both keys. Command2 reads
  // the file back, undoing the option clicks made since.
  banc::EcritFichier(b.FichierIni(), {"[Parametres]", "LienRoom=Perso"});
  Melorama& bot = Cree();
  bot.reglages.LitPrefs(bot.FichierIni());
  Preferences& p = bot.preferences;
  bot.console.Preferences_Click();
  EXPECT_TRUE(p.Option2 && p.Option4 && p.Text1.ansi.empty());
  EXPECT_FALSE(p.Fermeture());
  p.Option1_Click();
  EXPECT_TRUE(bot.reglages.LienEnSalle);
  p.Option3_Click();
  p.Command1_Click();
  EXPECT_TRUE(Boite("Erreur !! Entrez la phrase d'accueil désirée !"));
  EXPECT_TRUE(p.Visible);
  p.Text1_Change("Salut $N");
  p.Command1_Click();
  EXPECT_FALSE(p.Visible);
  EXPECT_EQ(b.Ini("LienRoom"), "");
  EXPECT_EQ(b.Ini("PhraseAccueil"), "Salut $N");
  EXPECT_EQ(bot.reglages.PhraseBienvenue, "Salut $N");
  // Cancel reads the file back.
  bot.console.Preferences_Click();
  EXPECT_TRUE(p.Option3);
  p.Option2_Click();
  p.Option4_Click();
  p.Command2_Click();
  EXPECT_TRUE(bot.reglages.LienEnSalle);
  EXPECT_EQ(bot.reglages.PhraseBienvenue, "Salut $N");
}

// --- Title browser ---

TEST_F(Fenetres, BrowserTilesLinesSearchAndRequest) {
  // Tiles carry directory letters, and an empty tile lists nothing. Entries are shown as "A01
  // a1", without extension. A search matches file names in every directory, in any case and
  // extension included: "ROCK" misses b1's "Rock one" tag. Each search hides its button for a
  // second, and the count stays that of the tile. Selection 3 of the "mp3" result is b1, which a
  // double-click queues for the console operator, hiding the list for two seconds.
  Melorama& bot = Cree();
  VisuTitres& v = bot.visuTitres;
  bot.console.Label19_Click();
  EXPECT_EQ(v.Label1[0], "A");
  EXPECT_EQ(v.Label1[1], "B");
  EXPECT_EQ(v.Label1[2], "");
  v.Label1_Click(2);  // empty tile
  EXPECT_TRUE(v.ListeFichiers.empty());
  v.Label1_Click(0);
  EXPECT_EQ(v.ListeFichiers, (std::vector<std::string>{"A01    a1", "A02    a2", "A03    a3"}));
  EXPECT_EQ(v.NbTitres, "3");
  EXPECT_EQ(v.RepAAfficher, "Alpha");
  // Any case, extension included; the count stays.
  for (const auto& [motif, attendu] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"ROCK", {}}, {"B", {"B01    b1", "B02    b2"}}, {"MP3", {"A01    a1", "A02    a2", "B01    b1"}},
           {"zzz", {}}}) {
    v.Recherche_Change(motif);
    v.Command1_Click();
    EXPECT_EQ(v.ListeFichiers, attendu) << motif;
    EXPECT_FALSE(v.Command1Visible);
    b.boucle.Avance(1000);
    EXPECT_TRUE(v.Command1Visible);
  }
  EXPECT_EQ(v.NbTitres, "3");
  // An empty search does nothing.
  v.Recherche_Change("");
  v.Command1_Click();
  EXPECT_TRUE(v.Command1Visible);
  v.Recherche_Change("mp3");
  v.Command1_Click();
  v.ListeFichiers_Click(3);
  v.ListeFichiers_DblClick();
  EXPECT_EQ(bot.file.NbAttente, 1);
  EXPECT_EQ(bot.file.ListeAttente[1].Selection, "B01");
  EXPECT_EQ(bot.file.ListeAttente[1].Demandeur, "opr en console");
  EXPECT_FALSE(v.ListeFichiersVisible);
  EXPECT_EQ(v.Label6, "B01    b1");
  b.boucle.Avance(2000);
  EXPECT_TRUE(v.ListeFichiersVisible);
}

// Beta is removed after its listing was shown. The double-click queues nothing yet still hides the
// list, and a later click on the tile finds nothing. A No answer to Quitter still closes the
// browser.
TEST_F(Fenetres, BrowserOnADirectoryRemovedSinceStartUp) {
  Melorama& bot = Cree();
  VisuTitres& v = bot.visuTitres;
  bot.console.Label29_Click();
  v.Label1_Click(1);
  ASSERT_EQ(v.ListeFichiers.size(), 2u);
  fs::remove_all(data / "Beta");
  v.ListeFichiers_Click(1);
  v.ListeFichiers_DblClick();  // the room is told; the notice shows anyway
  EXPECT_EQ(bot.file.NbAttente, 0);
  EXPECT_FALSE(v.ListeFichiersVisible);
  b.boucle.Avance(2000);
  v.Label1_Click(1);
  EXPECT_TRUE(v.ListeFichiers.empty());
  EXPECT_EQ(v.NbTitres, "0");
  // "Quitter" closes the browser first.
  b.dialogues.reponses.push_back(Reponse::Non);
  bot.console.Quitter();
  EXPECT_FALSE(v.Visible);
}

// --- Data-directory chooser ---

TEST(Chooser, CandidatePathAndButton) {
  // CheminCandidat ends the path with a separator, leaving a root as it is. The button needs a
  // folder named exactly "data" in any case; "Database" and "mydata" do not count.
  struct Cas {
    std::string dossier, candidat;
    bool bouton;
  };
#ifdef _WIN32
  const std::vector<Cas> cas{{"C:\\Users\\op\\data", "C:\\Users\\op\\data\\", true},
                             {"C:\\Users\\op\\Database", "C:\\Users\\op\\Database\\", false},
                             {"D:\\music\\DATA\\A", "D:\\music\\DATA\\A\\", true},
                             {"D:\\mydata", "D:\\mydata\\", false},
                             {"C:\\data", "C:\\data\\", true},
                             {"C:\\", "C:\\", false}};
#else
  const std::vector<Cas> cas{{"/home/op/data", "/home/op/data/", true},
                             {"/home/op/Database", "/home/op/Database/", false},
                             {"/mnt/music/DATA/A", "/mnt/music/DATA/A/", true},
                             {"/mnt/mydata", "/mnt/mydata/", false},
                             {"/data", "/data/", true},
                             {"/", "/", false}};
#endif
  for (const Cas& c : cas) {
    EXPECT_EQ(CheminCandidat(c.dossier), c.candidat);
    EXPECT_EQ(ContientDossierData(CheminCandidat(c.dossier)), c.bouton) << c.dossier;
  }
}

// Drives and folders in the system's own form: the system's root and two
// removable media, the second one unreadable.
struct Lieux {
  // The root, two removable media, a folder on the first and a folder to choose.
  std::string racine, cle, carte, musique, srvData;
};
#ifdef _WIN32
const Lieux kLieux{"C:\\", "D:\\", "E:\\", "D:\\musique", "C:\\srv\\data\\"};
#else
const Lieux kLieux{"/", "/media/cle", "/media/carte", "/media/cle/musique", "/srv/data/"};
#endif

// All three drives are listed; only the card is unreadable at first.
struct DisquesFactices : Disques {
  std::vector<std::string> lecteurs{kLieux.racine, kLieux.cle, kLieux.carte};
  std::vector<std::string> illisibles{kLieux.carte};
  std::vector<std::string> Lecteurs() override { return lecteurs; }
  bool Lisible(const std::string& d) override {
    return std::find(illisibles.begin(), illisibles.end(), d) == illisibles.end();
  }
};

// A stored path typed by hand may differ in case from the drive's name: on
// Windows it is still on that drive, elsewhere case tells folders apart.
TEST(Chooser, DriveOfAPathTypedInAnotherCase) {
  banc::DialoguesFactices dialogues;
  DisquesFactices disques;
  DirPathShell d(dialogues, disques);
#ifdef _WIN32
  // On Windows a drive letter in another case still picks the key drive. Elsewhere "/MEDIA"
  // matches no mount point, so the root is chosen.
  d.Chargement("d:\\MUSIQUE");
  EXPECT_EQ(d.Drive1, kLieux.cle);
#else
  d.Chargement("/MEDIA/cle/musique");
  EXPECT_EQ(d.Drive1, kLieux.racine);
#endif
}

TEST(Chooser, UnreadableDriveGivesTheErrorAndThePreviousDrive) {
  banc::DialoguesFactices dialogues;
  DisquesFactices disques;
  DirPathShell d(dialogues, disques);
  // Loading a stored path selects its drive and folder, with the find button disabled.
  d.Chargement(kLieux.musique);
  EXPECT_EQ(d.Drive1, kLieux.cle);
  EXPECT_EQ(d.Dir1, kLieux.musique);
  EXPECT_FALSE(d.trouveEnabled);
  // An unreadable drive is refused with an error box, and the previous drive stays selected.
  EXPECT_FALSE(d.Drive1_Change(kLieux.carte));
  ASSERT_EQ(dialogues.boites.size(), 1u);
  EXPECT_EQ(dialogues.boites[0].texte, "Erreur ! Disque indisponible !");
  EXPECT_EQ(dialogues.boites[0].titre, "Erreur");
  EXPECT_EQ(dialogues.boites[0].icone, Icone::Erreur);
  EXPECT_EQ(d.Drive1, kLieux.cle);
  // A mount point gone since the list was read.
  disques.illisibles.push_back(kLieux.cle);
  EXPECT_FALSE(d.Drive1_Change(kLieux.cle));
  EXPECT_EQ(d.Drive1, kLieux.cle);
  // Changing drive moves the folder to that drive's root.
  EXPECT_TRUE(d.Drive1_Change(kLieux.racine));
  EXPECT_EQ(d.Dir1, kLieux.racine);
  EXPECT_TRUE(d.Dir1_Change(kLieux.srvData));
  // The button only acts once Timer1 has enabled it and copied the folder into Text1. The second
  // click closes the window and keeps that path.
  d.trouve_Click();
  EXPECT_TRUE(d.Visible) << "the button follows the timer";
  d.Timer1_Timer();
  EXPECT_TRUE(d.trouveEnabled);
  EXPECT_EQ(d.Text1, kLieux.srvData);
  d.trouve_Click();
  EXPECT_FALSE(d.Visible);
  EXPECT_EQ(d.CheminData, kLieux.srvData);
}

TEST(Chooser, MountPointsOfDisks) {
  // Only the root, the USB key and /home are expected: the sysfs, tmpfs and read-only squashfs
  // loop lines are dropped, and "\040" becomes a space.
  const std::string mounts =
      "sysfs /sys sysfs rw 0 0\n"
      "/dev/sda2 / ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "/dev/sdb1 /media/op/CLE\\040USB vfat rw 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n";
  EXPECT_EQ(PointsDeMontage(mounts), (std::vector<std::string>{"/", "/media/op/CLE USB", "/home"}));
  // On the running system, "/" comes first and a missing path is unreadable.
  DisquesLinux vrais;
  EXPECT_EQ(vrais.Lecteurs().front(), "/");
  EXPECT_TRUE(vrais.Lisible("/"));
  EXPECT_FALSE(vrais.Lisible("/nonexistent-mount-point"));
}

#ifdef _WIN32
// The drive of the current folder is listed and readable; a drive whose
// folder went away (a substituted drive letter, as a removed medium) is
// listed and unreadable.
TEST(Chooser, WindowsDrives) {
  // The drive of the current folder must be listed and readable. The folder itself is readable, a
  // missing subfolder and an empty string are not.
  DisquesWin32 vrais;
  auto liste = [&](const std::string& lecteur) {
    const std::vector<std::string> l = vrais.Lecteurs();
    return std::find(l.begin(), l.end(), lecteur) != l.end();
  };
  const fs::path ici = fs::current_path();
  EXPECT_TRUE(liste(ici.root_path().string())) << ici;
  EXPECT_TRUE(vrais.Lisible(ici.root_path().string()));
  EXPECT_TRUE(vrais.Lisible(ici.string()));
  EXPECT_FALSE(vrais.Lisible((ici / "nonexistent-folder").string()));
  EXPECT_FALSE(vrais.Lisible(""));

  // Bit n of the mask marks drive 'A'+n as taken. The scan runs down from Z to the highest free
  // letter above D.
  const DWORD pris = GetLogicalDrives();
  char lettre = 'Z';
  while (lettre > 'D' && (pris & (1u << (lettre - 'A'))) != 0) --lettre;
  ASSERT_GT(lettre, 'D') << "no free drive letter";
  const std::string nom{lettre, ':'};
  const fs::path cle = ici / "cle-retiree";
  fs::create_directories(cle);
  // The free letter is mapped onto a folder that is then deleted, so the drive stays listed while
  // nothing behind it can be read. The mapping is removed at the end.
  ASSERT_TRUE(DefineDosDeviceA(0, nom.c_str(), cle.string().c_str()));
  fs::remove(cle);
  EXPECT_TRUE(liste(nom + "\\"));
  EXPECT_FALSE(vrais.Lisible(nom + "\\"));
  DefineDosDeviceA(DDD_REMOVE_DEFINITION, nom.c_str(), nullptr);
}
#endif


// --- The values' names ---

// The journal's SHOW lines and the scripts name a value as the original forms did.
TEST(ValeursControles, NomDuJournal) {
  using P = Propriete;
  // A plain value takes the control's name, and an array element such as "Label1(3)" counts as a
  // control. Other properties add their suffix: Visible, Enabled, ListCount, Selection, Min, Max,
  // Top and Height. A list entry is written as "Liste(2)".
  const struct {
    ValeurControle v;
    const char* nom;
  } cas[] = {{{"Label3", "x"}, "Label3"},
             {{"Label1(3)", "x"}, "Label1(3)"},  // an element of a control array is a control
             {VisibleSi("Text2", true), "Text2.Visible"},
             {ActifSi("trouve", false), "trouve.Enabled"},
             {Nombre("Liste", P::Entrees, 2), "Liste.ListCount"},
             {{"Liste", P::Entree, "deux", 2}, "Liste(2)"},
             {Nombre("Liste", P::Selection, 0), "Liste.Selection"},
             {Nombre("ScrollVolume", P::Min, 0), "ScrollVolume.Min"},
             {Nombre("ScrollVolume", P::Max, 100), "ScrollVolume.Max"},
             {Nombre("Frame1", P::Haut, 120), "Frame1.Top"},
             {Nombre("Controle", P::Hauteur, 8430), "Controle.Height"}};
  for (const auto& c : cas) EXPECT_EQ(NomComplet(c.v), c.nom);

  ValeursControles v;
  // Entries count from 1, so entry 2 is "deux", and the selection is stored as given. The list's
  // own value is empty.
  AjouteListe(v, "Liste", {"un", "deux"}, 2);
  EXPECT_EQ(ValeurDe(v, "Liste", P::Entrees), "2");
  EXPECT_EQ(ValeurDe(v, "Liste", P::Entree, 2), "deux");
  EXPECT_EQ(ValeurDe(v, "Liste", P::Selection), "2");
  EXPECT_EQ(ValeurDe(v, "Liste"), "") << "a list gives no text";
}

// Every value names a control of its window (the window itself for its
// height): a text named "X.Visible" would reach no widget.
TEST_F(Fenetres, ChaqueValeurNommeUnControleDeSaFenetre) {
  // Cree fills m. The chooser is built apart because the bot does not own it.
  Cree();
  banc::DialoguesFactices dialogues;
  DisquesFactices disques;
  DirPathShell choix(dialogues, disques);
  choix.Chargement(kLieux.musique);
  for (const DescriptionFenetre& d : ListeFenetres()) {
    // The chooser is taken by its name and every other window through the bot.
    const Fenetre* f = d.nom == "DirPathShell" ? &choix : m->FenetreNommee(d.nom);
    ASSERT_NE(f, nullptr) << d.nom;
    ValeursControles v = f->Controles();
    for (ValeurControle& e : f->Entrees()) v.push_back(std::move(e));
    // Height must name the window itself. Every other value, input values included, must name a
    // control that the window's description declares.
    for (const ValeurControle& e : v)
      EXPECT_TRUE(e.propriete == Propriete::Hauteur ? e.controle == d.nom : d.Controle(e.controle) != nullptr)
          << d.nom << " " << NomComplet(e);
  }
}

}  // namespace
}  // namespace melo
