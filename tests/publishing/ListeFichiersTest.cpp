// The full list file, byte by byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "Banc.h"
#include "support/Texte.h"

namespace melo::essai {
namespace {

namespace fs = std::filesystem;
using texte::A;

// Built from the fake clock, 15/05/2011 and 14:30:00: slashes become dashes, the colon a dot, and
// the seconds are dropped.
const std::string kNomListe = "musiques_Bob_15-05-2011_14.30.txt";
const std::string kTirets(140, '-');

// The reminder line: a lone CR before and after each item, then CR LF.
std::string Rappel() {
  const char* items[] = {
      "$ATT : liste des morceaux en attente",
      "$LISTE : liste des répertoires, de A à Z",
      "$REPRISE : reprend après une pause",
      "$MIC : fait prendre ou lâcher le voice si besoin",
      "$SKIP : saute le morceau en cours",
      "$DELPROG : efface la programmation que vous avez effectuée",
      "$STOP : Arrête le bot immédiatement ou après le titre en cours (*)",
      "$AUTO : lance le mode automatique : joue des morceaux pris aléatoirement dans tous les répertoires",
      "$AUTO x : lance le mode automatique : joue des morceaux pris aléatoirement dans le répertoire indiqué par x. "
      "Ex: $AUTO B",
      "$?    : affiche les données concernant le morceau en cours de diffusion",
      "$A10 (par ex.) pour demander le morceau n° 10 du répertoire A",
      "$B05-10 (par ex.) pour demander les morceaux de 5 à 10 du répertoire B",
      "$VOL+ ou $VOL- monte ou diminue le volume d'un cran",
      "",
      "(*) Fonctionnement de la commande STOP :",
      "Donnée par l'usager qui a demandé le titre en cours : arrêt immédiat, conservation des autres titres "
      "programmés par cet usager",
      "Donnée par un autre usager : arrêt à la fin du titre en cours. La programmation est conservée en entier.",
  };
  // The block starts with a lone CR, each item adds a CR, and one CR LF ends it; two items a and b
  // give "\r" a "\r" b "\r\r\n".
  std::string r = "\r";
  for (const char* i : items) r += A(i) + "\r";
  return r + "\r\n";
}

std::string Tete(const std::string& pseudo, const std::string& total) {
  return "Melorama V1.64 - Liste des fichiers au 15/05/2011 " + A("à") + " 14.30\r\n\r\n\r\n" +
         "Rappel des commandes :\r\n" + Rappel() + "Pseudo : " + pseudo + " - Nombre de titres au total : " + total +
         "\r\n\r\n" + kTirets + "\r\n\r\n";
}

std::string LigneRep(const std::string& nom, const std::string& n) {
  // The expected text has no space between the name and "-", and none after the colon.
  return A("Répertoire: ") + nom + "- Nombre de titres :" + n + "\r\n\r\n";
}

// Pads a cell to 65 characters; callers pass cells of at most 65.
std::string Blancs(const std::string& s) { return s + std::string(65 - s.size(), ' '); }
const std::string kFinRep = kTirets + "\r\n\r\n";

class ListeFichiers : public ::testing::Test {
 protected:
  Banc banc;
  bool Cree() { return banc.Pub().CreeListeFichiers(); }
  std::string Liste() { return LitFichier(banc.Dossier() / kNomListe); }
  // Only regular files count, so the data folder is ignored; sorting makes the comparison
  // independent of directory order.
  std::vector<std::string> Fichiers() {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(banc.Dossier())) {
      if (e.is_regular_file()) r.push_back(e.path().filename().string());
    }
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(ListeFichiers, ColonnesPairesImpairesEtRepertoireVide) {
  // Covers an odd count, with the right cell empty but "  |  " kept; a lowercase letter kept in
  // the numbers; an empty directory with only its heading; and a total of 3+2+0+1 = 6. Extensions
  // are not shown.
  banc.Remplit({{"A - Variétés", {"Alpha.mp3", "Beta.wav", "Gamma.mid"}},
                {"b - Blues", {"Blues 1.mp3", "Blues 2.mp3"}},
                {"C - Vide", {}},
                {"E - Seul", {"Seul.mp3"}}});
  ASSERT_TRUE(Cree());
  std::string attendu = Tete("Bob", "6") +                                                                //
                        LigneRep(A("A - Variétés"), "3") +                                                //
                        Blancs("A01   Alpha") + "  |  " + Blancs("A02   Beta") + "\r\n" +                 //
                        Blancs("A03   Gamma") + "  |  \r\n" + kFinRep +                                   //
                        LigneRep("b - Blues", "2") +                                                      //
                        Blancs("b01   Blues 1") + "  |  " + Blancs("b02   Blues 2") + "\r\n" + kFinRep +  //
                        LigneRep("C - Vide", "0") + kFinRep +                                             //
                        LigneRep("E - Seul", "1") + Blancs("E01   Seul") + "  |  \r\n" + kFinRep;
  EXPECT_EQ(Liste(), attendu);
  EXPECT_EQ(banc.Pub().NomFichierListe, kNomListe);
  EXPECT_EQ(banc.Pub().CheminFichierListe, (banc.Dossier() / kNomListe).string());
  EXPECT_TRUE(banc.Pub().ListeEcrite);
}

TEST_F(ListeFichiers, BibliothequeVide) {
  ASSERT_TRUE(Cree());
  EXPECT_EQ(Liste(), Tete("Bob", "0"));
}

TEST_F(ListeFichiers, ColonneCoupeeA65) {
  // "D01   " and 59 letters make exactly 65; 70 letters are cut to 59.
  banc.Remplit(
      {{"D", {std::string(59, 'a') + ".mp3", std::string(70, 'b') + ".mp3"}}, {"F", {std::string(60, 'c') + ".mp3"}}});
  ASSERT_TRUE(Cree());
  // A cut cell is already 65 long, so it gets no padding; the 60 letters of F are cut to 59 as
  // well.
  std::string attendu = Tete("Bob", "3") + LigneRep("D", "2") + "D01   " + std::string(59, 'a') + "  |  D02   " +
                        std::string(59, 'b') + "\r\n" + kFinRep + LigneRep("F", "1") + "F01   " + std::string(59, 'c') +
                        "  |  \r\n" + kFinRep;
  EXPECT_EQ(Liste(), attendu);
}

TEST_F(ListeFichiers, NumerosSurDeuxChiffresAuMoins) {
  std::vector<std::string> titres;
  // Titles t001 to t101.
  for (int n = 1; n <= 101; ++n) {
    char nom[16];
    std::snprintf(nom, sizeof nom, "t%03d.mp3", n);
    titres.push_back(nom);
  }
  banc.Remplit({{"N", titres}});
  ASSERT_TRUE(Cree());
  std::string lignes;
  // Pairs (1,2) to (99,100), then 101 alone with an empty right cell: 51 rows.
  for (int n = 1; n <= 101; n += 2) {
    char g[32], d[32];
    std::snprintf(g, sizeof g, "N%02d   t%03d", n, n);
    std::snprintf(d, sizeof d, "N%02d   t%03d", n + 1, n + 1);
    lignes += Blancs(g) + "  |  " + (n < 101 ? Blancs(d) : "") + "\r\n";
  }
  EXPECT_EQ(Liste(), Tete("Bob", "101") + LigneRep("N", "101") + lignes + kFinRep);
  EXPECT_NE(Liste().find(Blancs("N09   t009") + "  |  " + Blancs("N10   t010")), std::string::npos);
  // Numbers have at least two digits: 100 takes three, and that cell is not cut.
  EXPECT_NE(Liste().find(Blancs("N99   t099") + "  |  " + Blancs("N100   t100")), std::string::npos);
}

TEST_F(ListeFichiers, CaracteresHorsPageDeCode) {
  banc.Remplit({{"Жанр", {"Ωmega é.mp3"}}});
  ASSERT_TRUE(Cree());
  EXPECT_EQ(Liste(),
            Tete("Bob", "1") + LigneRep("????", "1") + Blancs("?01   ?mega " + A("é")) + "  |  \r\n" + kFinRep);
}

TEST_F(ListeFichiers, PseudoSansBlancs) {
  // Blanks are removed everywhere, not only at the ends, both from the stored nickname and from
  // the file name.
  banc.Bot().connexion.PseudoRobot = " Bot Musique ";
  ASSERT_TRUE(Cree());
  const std::string nom = "musiques_BotMusique_15-05-2011_14.30.txt";
  EXPECT_EQ(banc.Pub().NomFichierListe, nom);
  EXPECT_EQ(banc.Bot().connexion.PseudoRobot, "BotMusique");
  EXPECT_EQ(LitFichier(banc.Dossier() / nom), Tete("BotMusique", "0"));
}

TEST_F(ListeFichiers, AnciennesListesEffacees) {
  // Expected to go: the names starting with musiques_Bob and ending in .txt, including BobX.
  // Expected to stay: Bo_, the .bak file and autre.txt.
  std::vector<std::string> fichiers{"musiques_Bob_01-01-2010_10.00.txt", "musiques_BobX_02-02-2010_11.00.txt",
                                    "musiques_Bob.txt", "musiques_Bob_15-05-2011_14.30.txt",
                                    "musiques_Bo_01-01-2010_10.00.txt", "musiques_Bob_vieux.txt.bak", "autre.txt"};
  std::vector<std::string> attendus{"autre.txt", "musiques_Bo_01-01-2010_10.00.txt", kNomListe,
                                    "musiques_Bob_vieux.txt.bak"};
#ifndef _WIN32  // one name there for both cases
  // On POSIX, names with a capital M are a different file and are kept.
  fichiers.push_back("Musiques_Bob_01-01-2010_10.00.txt");
  attendus.push_back("Musiques_Bob_01-01-2010_10.00.txt");
#endif
  for (const std::string& f : fichiers) EcritFichierVide(banc.Dossier() / f);
  ASSERT_TRUE(Cree());
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(Fichiers(), attendus);
  EXPECT_EQ(Liste(), Tete("Bob", "0"));  // the earlier file of the same name is replaced
}

TEST_F(ListeFichiers, DeuxExecutionsDansLaMinute) {
  banc.Remplit({{"A", {"x.mp3"}}});
  ASSERT_TRUE(Cree());
  // Seconds are not part of the name, so the second run rewrites the same file and picks up y.mp3
  // as A02.
  banc.horloge.heure = "14:30:59";
  EcritFichierVide(banc.Bot().biblio.CheminData + "/A/y.mp3");
  ASSERT_TRUE(Cree());
  EXPECT_EQ(Fichiers(), std::vector<std::string>{kNomListe});
  EXPECT_NE(Liste().find("A02   y"), std::string::npos);
}

// A directory gone since indexing, or a list that cannot be written: nothing
// is left behind and the operator is told.
TEST_F(ListeFichiers, Echecs) {
  banc.Remplit({{"A", {"x.mp3"}}, {"Disparu", {}}});
  // The directory is deleted after indexing, so the listing fails.
  fs::remove(fs::path(banc.Bot().biblio.CheminData) / "Disparu");
  EXPECT_FALSE(Cree());
  EXPECT_FALSE(banc.Pub().ListeEcrite);
  ASSERT_EQ(banc.dialogues.boites.size(), 1u);
  EXPECT_EQ(banc.dialogues.boites[0].titre, "Erreur !");
  EXPECT_EQ(banc.dialogues.boites[0].icone, Icone::Erreur);
  EXPECT_TRUE(texte::Contient(banc.dialogues.boites[0].texte, "Disparu"));
  // A failed run leaves no list file.
  EXPECT_TRUE(Fichiers().empty());

  fs::create_directories(fs::path(banc.Bot().biblio.CheminData) / "Disparu");
  // A folder at the list's path makes the file impossible to open for writing.
  fs::create_directories(banc.Dossier() / kNomListe / "bloque");  // a folder where the file should go
  EXPECT_FALSE(Cree());
  ASSERT_EQ(banc.dialogues.boites.size(), 2u);
  // The message is followed by a newline and the full list path.
  EXPECT_EQ(banc.dialogues.boites[1].texte, A("La liste de musiques n'a pas pu être écrite sur le disque :") + "\n" +
                                                (banc.Dossier() / kNomListe).string());
  EXPECT_TRUE(Fichiers().empty());
}

}  // namespace
}  // namespace melo::essai
