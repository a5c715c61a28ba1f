// Listing order, index, letter lookup and the data-folder resolution of Init.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Melorama.h"
#include "app/Profil.h"
#include "fixtures/Mp3Factice.h"
#include "fixtures/PlateformeFactice.h"
#include "support/Texte.h"

namespace melo {
namespace {

namespace fs = std::filesystem;
using fixtures::DossierTemp;
using texte::A;

// A bot whose program folder is a fresh temporary folder.
struct Banc {
  // Creates the files (a name ending with "/" is an empty folder) under the program folder.
  void Cree(const std::vector<std::string>& noms) {
    // Every name must be non-empty, since back() is read. Each name is taken relative to the
    // program folder, and u8path keeps accented names such as "Éte.mp3" as UTF-8.
    for (const std::string& n : noms) {
      // A trailing "/" makes an empty folder with its parents, so "d/Sous/" is a folder; any other
      // name becomes a file holding "x", so even "d/dossier.mp3/" stays a folder while "d/a.mp3"
      // is a file.
      if (n.back() == '/') {
        fs::create_directories(dossier.Chemin() / fs::u8path(n));
      } else {
        fixtures::EcritFichier(dossier.Chemin() / fs::u8path(n), "x");
      }
    }
  }
  // Biblio hands out the library under test by reference. The two Stocke overloads read and write
  // Chemin_Data in the Parametres section of the bot's ini file, so a case can seed the stored
  // path before Init and check it afterwards.
  Bibliotheque& Biblio() { return f.bot.biblio; }
  std::string Stocke() { return LitIni("Parametres", "Chemin_Data", f.bot.FichierIni()); }
  void Stocke(const std::string& ansi) { EcritIni("Parametres", "Chemin_Data", ansi, f.bot.FichierIni()); }

  // Declared before f so the temporary folder exists when the fake bot is built on its path;
  // dialogues aliases the bot's fake dialogs, which record the message boxes and answer the folder
  // chooser.
  DossierTemp dossier{"bibliotheque"};
  fixtures::BotFactice f{dossier.Chemin()};
  fixtures::DialoguesFactices& dialogues = f.dialogues;
};

// Copies n entries starting at index 1, skipping slot 0 of the library's one-based arrays: n = 2
// gives v[1] and v[2]. v must hold at least n + 1 entries.
std::vector<std::string> Noms(const std::vector<std::string>& v, int n) {
  return std::vector<std::string>(v.begin() + 1, v.begin() + 1 + n);
}

// Files kept: only the mp3, wav and mid extensions in any case. Files dropped: names starting with
// ".", other extensions, the bare name "mp3" and folders named like titles. Order:
// case-insensitive but character by character, so "10" precedes "2", "_x" follows the letters and
// the accented "Éte" comes last.
TEST(ListeTriee, OrdreSansCasseCacheesEtExtensions) {
  Banc b;
  b.Cree({"d/b.mp3", "d/a.mp3", "d/A.MP3", "d/c.Wav", "d/d.mid", "d/e.ogg", "d/.cache.mp3", "d/z.txt", "d/Éte.mp3",
          "d/_x.mp3", "d/10.mp3", "d/2.mp3", "d/mp3", "d/dossier.mp3/", "d/Sous/", "d/.git/", "d/autre/"});
  const std::string d = b.dossier / "d";
#ifdef _WIN32
  // "a.mp3" then "A.MP3": one file on Windows, under its first name.
  const std::vector<std::string> titres{"10.mp3", "2.mp3", "a.mp3", "b.mp3", "c.Wav", "d.mid", "_x.mp3", "Éte.mp3"};
#else
  // On other systems both spellings are separate files, and "A.MP3" is expected before "a.mp3".
  const std::vector<std::string> titres{"10.mp3", "2.mp3", "A.MP3", "a.mp3", "b.mp3", "c.Wav", "d.mid", "_x.mp3", "Éte.mp3"};
#endif
  EXPECT_EQ(ListeTriee(d, Genre::Fichiers), titres);
  // The folder listing drops the hidden ".git" and keeps "dossier.mp3", with the same
  // case-insensitive order.
  EXPECT_EQ(ListeTriee(d, Genre::Repertoires), (std::vector<std::string>{"autre", "dossier.mp3", "Sous"}));
  // A missing folder yields an empty list rather than an error.
  EXPECT_TRUE(ListeTriee(b.dossier / "absent", Genre::Fichiers).empty());
  // The trailing separator changes nothing.
  EXPECT_EQ(ListeTriee(d + kSeparateur, Genre::Fichiers), ListeTriee(d, Genre::Fichiers));
}

// The 1200 names are zero-padded to four digits so that name order equals number order; i = 7 pads
// "7" with three zeros into "t0007.mp3". Only the first 999 are kept, in slots 1 to 999, with
// empty strings in slots 0 and 1000.
TEST(ListeFichiersRep, GardeLes999Premiers) {
  Banc b;
  std::vector<std::string> noms;
  for (int i = 1; i <= 1200; ++i)
    noms.push_back("Gros/t" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + ".mp3");
  b.Cree(noms);
  b.Biblio().ListeFichiersRep(b.dossier / "Gros");
  const Bibliotheque& bib = b.Biblio();
  ASSERT_EQ(bib.NbFichiersRep, 999);
  ASSERT_EQ(bib.FichiersRep.size(), 1001u);
  EXPECT_EQ(bib.FichiersRep[0], "");
  EXPECT_EQ(bib.FichiersRep[1], "t0001.mp3");
  EXPECT_EQ(bib.FichiersRep[999], "t0999.mp3");
  EXPECT_EQ(bib.FichiersRep[1000], "");
}

// One Init scenario. Each pair in lettres maps a key given to TrouveRepertoire to the expected
// one-based folder number, where 0 means no folder matches.
struct CasBiblio {
  const char* nom;
  std::vector<std::string> fichiers;  // under data/
  std::vector<std::string> repertoires;
  std::vector<std::string> index;             // UTF-8
  std::vector<std::pair<char, int>> lettres;  // letter (Windows-1252) -> TrouveRepertoire
};

TEST(Init, IndexEtRechercheParLettre) {
  // TrouveRepertoire takes a single byte, so "é" is first converted by A and its one byte is kept.
  const char e = A("é")[0];
  const std::vector<CasBiblio> cas = {
      {"vide ecarte",
       {"Années 80/a.mp3", "Années 80/b.mp3", "Blues/x.mp3", "Vide/"},
       {"Années 80", "Blues"},
       {"A1", "A2", "B1"},
       {{'A', 1}, {'a', 1}, {'B', 2}, {'V', 0}}},
      {"meme lettre",
       {"Rock/r.mp3", "Rap/r.mp3", "Rap/s.mp3"},
       {"Rap", "Rock"},
       {"R1", "R2", "R1"},
       {{'R', 1}, {'r', 1}}},
      {"minuscule", {"jazz/1.mp3", "jazz/2.mp3", "jazz/3.mp3"}, {"jazz"}, {"j1", "j2", "j3"}, {{'J', 1}, {'j', 1}}},
      {"autres types", {"Ogg/x.ogg", "Midi/s.mid", "Texte/.a.mp3", "Texte/b.txt"}, {"Midi"}, {"M1"}, {{'O', 0}}},
      {"caches", {".cache/a.mp3", "Zed/a.MP3", "Zed/.b.mp3", "Zed/c.WAV"}, {"Zed"}, {"Z1", "Z2"}, {{'Z', 1}, {'.', 0}}},
      {"accent", {"été/a.mp3", "Été 2/b.mp3"}, {"été", "Été 2"}, {"é1", "É1"}, {{e, 1}, {'E', 0}}},
  };
  // Each case builds a fresh Banc, so folders and the ini file of one case never reach the next.
  // The table shows the rules: empty folders and folders without titles are dropped; the index
  // entry is the folder's first letter as written plus the title's rank, like "R2"; a letter finds
  // the first folder whose name starts with it in either ASCII case.
  for (const CasBiblio& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    std::vector<std::string> f;
    for (const std::string& n : c.fichiers) f.push_back("data/" + n);
    b.Cree(f);
    b.Biblio().Init();
    const Bibliotheque& bib = b.Biblio();
    // When the data folder is found, no message box is shown.
    EXPECT_TRUE(b.dialogues.boites.empty());
    EXPECT_EQ(bib.CheminData, b.dossier / "data");
    ASSERT_EQ(bib.NbRepertoires, static_cast<int>(c.repertoires.size()));
    EXPECT_EQ(Noms(bib.Repertoires, bib.NbRepertoires), c.repertoires);
    std::vector<std::string> index;
    // Index entries are stored converted by A, so the UTF-8 expectations go through the same
    // conversion.
    for (const std::string& code : c.index) index.push_back(A(code));
    ASSERT_EQ(bib.NbTitresIndex, static_cast<int>(index.size()));
    EXPECT_EQ(Noms(bib.IndexTitres, bib.NbTitresIndex), index);
    for (auto [lettre, i] : c.lettres) EXPECT_EQ(bib.TrouveRepertoire(lettre), i) << lettre;
    // CheminFs turns the library's folder path back into a filesystem path, so the comparison
    // holds on either separator.
    EXPECT_EQ(CheminFs(bib.CheminRepertoire(1)), b.dossier.Chemin() / "data" / fs::u8path(c.repertoires[0]));
  }
}

// Gros holds 1200 titles, but only 999 of them are indexed. Autre sorts first and gives "A1", so
// the total is 1 + 999 = 1000, and the last entry is "G999".
TEST(Init, Index999ParRepertoire) {
  Banc b;
  std::vector<std::string> noms{"data/Autre/a.mp3"};
  for (int i = 1; i <= 1200; ++i) noms.push_back("data/Gros/" + std::to_string(i) + ".mp3");
  b.Cree(noms);
  b.Biblio().Init();
  const Bibliotheque& bib = b.Biblio();
  ASSERT_EQ(bib.NbTitresIndex, 1000);
  EXPECT_EQ(bib.IndexTitres[1], "A1");
  EXPECT_EQ(bib.IndexTitres[2], "G1");
  EXPECT_EQ(bib.IndexTitres[1000], "G999");
}

// Paths in the table are UTF-8 with "/" separators; "@" stands for the program folder.
struct CasChemin {
  const char* nom;
  std::vector<std::string> dossiers;  // created under the program folder (see Banc::Cree)
  std::string stocke;                 // Chemin_Data before Init ("" = nothing stored)
  std::string choix;                  // the chooser's answer
  bool fin;                           // the program ends
  std::string cheminData;             // unused when the program ends
  std::string stockeApres;            // Chemin_Data after Init
  std::vector<int> boites;            // messages shown, by number below
  std::string demo = "";              // the demonstration's library (--demo); "" without the option
};

// "/" is replaced by the platform separator before "@" is replaced by the root, so the root is
// inserted unchanged. On Windows, "@/Musique" becomes "@\Musique" and then "<root>\Musique"; ""
// stays "".
std::string Chemin(const std::string& t, const std::string& racine) {
  return texte::Remplace(texte::Remplace(t, "/", std::string(1, kSeparateur)), "@", racine);
}

// Expected boxes, referred to by position in CasChemin::boites. Box 0 is the error that asks where
// the data folder is. Box 1 is the stop when no source is valid. Box 2 asks for a relaunch when
// the chosen folder has gone.
TEST(Init, ResolutionDuDossierData) {
  const fixtures::DialoguesFactices::Boite boites[] = {
      {A("Le répertoire \"data\" n'a pas été trouvé. Vous allez devoir indiquer où je peux le trouver. "),
       A("Erreur !"), Icone::Erreur},
      {A("Aucune source ne semble valide. N'ayant pas de titres à jouer, je m'arrête !"), "", Icone::Aucune},
      {A("Répertoire \"data\" non trouvé. Relancez le programme."), "", Icone::Aucune},
  };
  const std::vector<std::string> data{"data/A/x.mp3"}, deux{"data/A/x.mp3", "Musique/B/"}, musique{"Musique/B/"};
  // A stored path ending with a separator, a missing folder or a file is dropped in favour of
  // "@/data" and cleared. A chosen folder is stored without its trailing separators. A closed
  // chooser ends the program and keeps "pas de rep". A chosen folder that vanished stores "pas de
  // rep".
  const std::vector<CasChemin> cas = {
      {"dossier par defaut", data, "", "", false, "@/data", "", {}},
      {"chemin stocke", deux, "@/Musique", "", false, "@/Musique", "@/Musique", {}},
      {"chemin stocke accentue", {"Musique é/B/"}, "@/Musique é", "", false, "@/Musique é", "@/Musique é", {}},
      {"separateur final", deux, "@/Musique/", "", false, "@/data", "", {}},
      {"chemin absent", data, "@/Absent", "", false, "@/data", "", {}},
      {"chemin vers un fichier", data, "@/data/A/x.mp3", "", false, "@/data", "", {}},
      {"pas de rep", deux, "pas de rep", "@/Musique/", false, "@/Musique", "@/Musique", {0}},
      {"defaut absent puis choix", musique, "", "@/Musique/", false, "@/Musique", "@/Musique", {0}},
      {"choix a separateur double", musique, "", "@/Musique//", false, "@/Musique", "@/Musique", {0}},
      {"choix racine", {}, "", "/", false, "/", "/", {0}},
      {"choix ferme", {}, "", "", true, "", "", {0, 1}},
      {"pas de rep et choix ferme", data, "pas de rep", "", true, "", "pas de rep", {0, 1}},
      {"choix disparu", {}, "", "@/Parti/", true, "", "pas de rep", {0, 2}},
      // With --demo, the program's own library only when the operator has none,
      // and for the session only: nothing of it is stored.
      {"demo sans bibliotheque", {"Demo/data/A/x.mp3"}, "", "", false, "@/Demo/data", "", {}, "@/Demo/data"},
      {"demo apres un chemin disparu", {"Demo/data/A/x.mp3"}, "@/Parti", "", false, "@/Demo/data", "", {}, "@/Demo/data"},
      {"data de l'operateur avant la demo", {"data/A/x.mp3", "Demo/data/A/y.mp3"}, "", "", false, "@/data", "", {},
       "@/Demo/data"},
      {"chemin stocke avant la demo", {"Musique/B/", "Demo/data/A/y.mp3"}, "@/Musique", "", false, "@/Musique",
       "@/Musique", {}, "@/Demo/data"},
      {"pas de rep avant la demo", {"Musique/B/", "Demo/data/A/y.mp3"}, "pas de rep", "@/Musique/", false, "@/Musique",
       "@/Musique", {0}, "@/Demo/data"},
      {"demo absente", musique, "", "@/Musique/", false, "@/Musique", "@/Musique", {0}, "@/Demo/data"},
      {"sans --demo, la demo est ignoree", {"Demo/data/A/x.mp3"}, "", "", true, "", "", {0, 1}},
  };
  for (const CasChemin& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    const std::string racine = b.dossier.Chemin().string();
    b.Cree(c.dossiers);
    // The ini holds paths in the converted encoding, so the stored value goes through A, and
    // nothing is written when the case stores nothing.
    if (!c.stocke.empty()) b.Stocke(A(Chemin(c.stocke, racine)));
    b.dialogues.choix = Chemin(c.choix, racine);
    // The demonstration path is set for every case; with an empty demo, the "sans --demo" case
    // shows the demo folder is not used.
    b.f.bot.pf.musiqueDemo = CheminFs(Chemin(c.demo, racine));
    // FinDuProgramme is how Init ends the program, so those cases expect the throw and skip the
    // data path check.
    if (c.fin) {
      EXPECT_THROW(b.Biblio().Init(), FinDuProgramme);
    } else {
      EXPECT_NO_THROW(b.Biblio().Init());
      EXPECT_EQ(b.Biblio().CheminData, Chemin(c.cheminData, racine));
    }
    // The stored value is checked in both outcomes, since ending cases also rewrite it, as "choix
    // disparu" shows.
    EXPECT_EQ(b.Stocke(), A(Chemin(c.stockeApres, racine)));
    std::vector<fixtures::DialoguesFactices::Boite> attendues;
    for (int i : c.boites) attendues.push_back(boites[i]);
    EXPECT_EQ(b.dialogues.boites, attendues);
    // The chooser is shown exactly once whenever any box is expected, and never otherwise.
    EXPECT_EQ(b.dialogues.choixMontres, c.boites.empty() ? 0 : 1);
  }
}

}  // namespace
}  // namespace melo
