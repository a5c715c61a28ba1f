// The catalogue page beside the list file: its rows as the engine writes them
// from tagged files (escaping included), the same codes and groups as the
// text list, and its upload right after the list's, only when asked for.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "Banc.h"
#include "app/Profil.h"
#include "fixtures/Mp3Factice.h"
#include "fixtures/ServeurFtpScripte.h"
#include "publishing/PageCatalogue.h"
#include "support/Texte.h"

namespace melo::essai {
namespace {

namespace fs = std::filesystem;
using fixtures::ServeurFtpScripte;
using texte::A;

// Base name shared by the local list, the local page and the uploaded files. It is "musiques_"
// plus the nickname (Bob in the bench unless a test sets another) plus the bench's fixed moment;
// the page is kBase + ".html" and the list is kBase + ".txt".
const std::string kBase = "musiques_Bob_15-05-2011_14.30";
// Public address given in each scripted definition; every expected link is kAdresse + "/" + a file
// name.
const std::string kAdresse = "http://listes.test/m";

// Turns the setting on or off in melorama.ini and reads it as the start does.
void Reglage(Banc& banc, const std::string& valeur) {
  // Both steps are needed. The write only changes melorama.ini, and LitPrefs is what refills
  // reglages from it, as at start-up.
  EcritIni("Parametres", "PageCatalogue", valeur, banc.Bot().FichierIni());
  banc.Bot().reglages.LitPrefs(banc.Bot().FichierIni());
}

// The rows of a page ("<tr><td>$..."), in order.
std::vector<std::string> Lignes(const std::string& page) {
  std::vector<std::string> r;
  // Each search resumes at p + 1 so the row just found is not matched again; the loop ends when
  // find returns npos.
  for (size_t p = page.find("<tr><td>$"); p != std::string::npos; p = page.find("<tr><td>$", p + 1)) {
    // The length runs up to and including the row's newline. If a row had no newline, npos + 1
    // wraps to 0 and the huge length makes substr take the rest of the page.
    r.push_back(page.substr(p, page.find('\n', p) + 1 - p));
  }
  return r;
}

TEST(EchappeHtml, TexteEtAttributs) {
  struct Cas {
    std::string ansi, html;
  };
  // Each input is converted and the result must equal the HTML exactly. An existing entity is
  // escaped again rather than kept. Control bytes and unassigned bytes of the code page become one
  // blank each: the 11-byte input a, \0, b and eight other such bytes gives "a", a blank, "b" and
  // eight blanks, which is 11 characters.
  const Cas cas[] = {
      {"", ""},
      {A("Été à Noël"), "Été à Noël"},
      {"a<b>&\"'c", "a&lt;b&gt;&amp;&quot;&#39;c"},
      {"&amp;", "&amp;amp;"},
      {"\x80\x9C\xFF", "€œÿ"},
      // Controls and the unassigned bytes of the code page: blanks.
      {std::string("a\0b\x01\x1F\x7F\x81\x8D\x8F\x90\x9D", 11), "a b        "},
  };
  // The expected HTML is streamed into the failure message so that a failing case can be
  // identified.
  for (const Cas& c : cas) EXPECT_EQ(EchappeHtml(c.ansi), c.html) << c.html;
}

// Each test gets a fresh Banc. Page and Liste read the files named from kBase in the bench folder,
// after CreeListeFichiers has written them.
class PageCatalogue : public ::testing::Test {
 protected:
  Banc banc;
  std::string Page() { return LitFichier(banc.Dossier() / (kBase + ".html")); }
  std::string Liste() { return LitFichier(banc.Dossier() / (kBase + ".txt")); }
};

// Every file gets its own ID3 frames, and every row must match exactly. The row holds the code ($
// + group letter + two-digit rank), an empty button, then title, artist and album from the tags,
// then the file name without its extension, all escaped.
TEST_F(PageCatalogue, LignesEchappeesDepuisLesTags) {
  struct Cas {
    std::string fichier;  // UTF-8, native
    std::vector<fixtures::TrameId3> tag;
    std::string ligne;  // UTF-8
  };
  const std::vector<Cas> cas = {
      {"1 Été.mp3",
       {{"TIT2", A("Été indien")}, {"TPE1", A("Zoé")}, {"TALB", A("Cœur")}},
       "<tr><td>$é01<button></button><td>Été indien<td>Zoé<td>Cœur<td>1 Été\n"},
      {"2 guillemets.mp3",
       {{"TIT2", A("Il a dit \"oui\" l'été")}, {"TPE1", "O'Neil"}, {"TALB", "\"Live\""}},
       "<tr><td>$é02<button></button><td>Il a dit &quot;oui&quot; l&#39;été<td>O&#39;Neil<td>&quot;Live&quot;"
       "<td>2 guillemets\n"},
      {"3 balises.mp3",
       {{"TIT2", "<script>alert(1)</script>"}, {"TPE1", "Tom & Jerry"}, {"TALB", "</td><td>x"}},
       "<tr><td>$é03<button></button><td>&lt;script&gt;alert(1)&lt;/script&gt;<td>Tom &amp; Jerry"
       "<td>&lt;/td&gt;&lt;td&gt;x<td>3 balises\n"},
      {"4 sans tag.mp3", {}, "<tr><td>$é04<button></button><td><td><td><td>4 sans tag\n"},
      {"5 vides.mp3",
       {{"TIT2", ""}, {"TPE1", "Seul"}, {"TALB", ""}},
       "<tr><td>$é05<button></button><td><td>Seul<td><td>5 vides\n"},
      {"6 Rock & 'Roll'.wav",
       {},
       "<tr><td>$é06<button></button><td><td><td><td>6 Rock &amp; &#39;Roll&#39;\n"},
      {"7 controles.mp3",
       {{"TIT2", "A\tB\x7F" "C"}, {"TPE1", "&amp;"}, {"TALB", "\x80"}},
       "<tr><td>$é07<button></button><td>A B C<td>&amp;amp;<td>€<td>7 controles\n"},
  };
  std::vector<std::string> noms;
  for (const Cas& c : cas) noms.push_back(c.fichier);
  // Remplit creates the group folder with these names. The loop below then overwrites each file
  // with a 1000-byte MP3 that carries the case's frames.
  banc.Remplit({{"é - Accents & Cie", noms}});
  // u8path turns the UTF-8 names into the native path form, so the accented folder is found on
  // every system.
  const fs::path rep = CheminFs(banc.Bot().biblio.CheminData) / fs::u8path("é - Accents & Cie");
  for (const Cas& c : cas) {
    fixtures::Mp3 mp3;
    mp3.trames = c.tag;
    mp3.taille = 1000;
    fixtures::EcritMp3(rep / fs::u8path(c.fichier), mp3);
  }
  // The page is written only when the setting reads "1", so it must be set before
  // CreeListeFichiers.
  Reglage(banc, "1");
  ASSERT_TRUE(banc.Pub().CreeListeFichiers());
  ASSERT_TRUE(banc.Pub().PageEcrite);
  EXPECT_EQ(banc.Pub().NomFichierPage, kBase + ".html");

  const std::string page = Page();
  std::vector<std::string> attendues;
  for (const Cas& c : cas) attendues.push_back(c.ligne);
  // The rows come out in the order of the files' numbers, 1 to 7, which is the order of the cases.
  EXPECT_EQ(Lignes(page), attendues);
  // The heading escapes the group name's "&" and counts all seven titles.
  EXPECT_NE(page.find("<h2>é - Accents &amp; Cie <small>7 titres</small></h2>"), std::string::npos);
  // The first group's anchor is r1, and its index link shows the group's letter.
  EXPECT_NE(page.find("<a href=\"#r1\">é</a>"), std::string::npos);
  EXPECT_NE(page.find("<title>Musiques de Bob</title>"), std::string::npos);
  // Self-contained: nothing fetched from elsewhere.
  for (const char* ailleurs : {"src=", "href=\"http", "@import", "url("}) EXPECT_EQ(page.find(ailleurs), std::string::npos);
}

// A nickname comes from the room, too.
TEST_F(PageCatalogue, PseudoEchappe) {
#ifdef _WIN32
  // "<" and ">" cannot be in a Windows file name: the list itself could not be written.
  const std::string pseudo = "Bob&Co", attendu = "Bob&amp;Co";
#else
  // On other systems the nickname holds a tag as well, to show that markup from the room is
  // escaped.
  const std::string pseudo = "<i>Bob&Co", attendu = "&lt;i&gt;Bob&amp;Co";
#endif
  banc.Bot().connexion.PseudoRobot = pseudo;
  Reglage(banc, "1");
  ASSERT_TRUE(banc.Pub().CreeListeFichiers());
  // CheminFichierPage is read instead of kBase, because the nickname, and so the file name,
  // differs here.
  const std::string page = LitFichier(banc.Pub().CheminFichierPage);
  EXPECT_NE(page.find("<title>Musiques de " + attendu + "</title>"), std::string::npos);
  // The raw tag must not appear anywhere, including outside the title.
  EXPECT_EQ(page.find("<i>Bob"), std::string::npos);
}

// The same groups, codes and names as the text list, in the same order.
TEST_F(PageCatalogue, MemesCodesEtGroupesQueLaListe) {
  std::vector<std::string> douze;
  // The titles are given from 12 down to 1. In the page they sort as Titre 1, 10, 11, 12, so A01
  // is "Titre 1" and A04 is "Titre 12".
  for (int n = 12; n >= 1; --n) douze.push_back("Titre " + std::to_string(n) + ".mp3");
  // note.txt does not count: b has 3 titles, A has 12, C has 0 and É has 2, which makes the 17
  // checked below. Alpha is b01 even though zz.MP3 is listed first.
  banc.Remplit({{"b - Blues", {"zz.MP3", "Alpha.mid", "beta.wav", "note.txt"}},
                {"A - Variétés", douze},
                {"C - Vide", {}},
                {"É - Été", {"été.mp3", "Été 2.mp3"}}});
  Reglage(banc, "1");
  ASSERT_TRUE(banc.Pub().CreeListeFichiers());

  // The text list: "Répertoire: NAME- Nombre de titres :N", then columns
  // "CODE   NAME" padded to 65, two a row.
  std::vector<std::string> groupesListe, titresListe;
  std::istringstream liste(Liste());
  for (std::string l; std::getline(liste, l);) {
    // A CRLF line keeps its "\r" after getline. It is dropped so that the trims and the count
    // compare equal.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const std::string rep = A("Répertoire: ");
    if (l.rfind(rep, 0) == 0) {
      // rfind takes the last marker. The name lies between the prefix and the marker, and the
      // count starts 20 characters later, which is the marker's length.
      const size_t tiret = l.rfind("- Nombre de titres :");
      groupesListe.push_back(texte::VersUtf8(l.substr(rep.size(), tiret - rep.size())) + "|" + l.substr(tiret + 20));
      continue;
    }
    // Only lines holding the "  |  " separator are title rows. Each column is 65 wide and the next
    // begins 70 further on. A blank column, such as the second column of an odd last row, ends the
    // line.
    for (size_t debut = 0; l.find("  |  ") != std::string::npos && debut < l.size();) {
      std::string col = l.substr(debut, 65);
      debut += 70;
      if (texte::Trim(col).empty()) break;
      // Three blanks separate the code from the name. The code gets a "$" prefix and the name is
      // right-trimmed, giving the same "$CODE|name" form as the page.
      const size_t blancs = col.find("   ");
      titresListe.push_back("$" + texte::VersUtf8(col.substr(0, blancs)) + "|" +
                            texte::VersUtf8(texte::TrimDroite(col.substr(blancs + 3))));
    }
  }

  std::vector<std::string> groupesPage, titresPage;
  const std::string page = Page();
  // Captures each group heading's name and count, in page order.
  const std::regex groupe("<h2>([^<]*) <small>([0-9]+) titres</small></h2>");
  for (std::sregex_iterator it(page.begin(), page.end(), groupe), fin; it != fin; ++it) {
    groupesPage.push_back((*it)[1].str() + "|" + (*it)[2].str());
  }
  // The first capture is the code before the button. The greedy middle part skips to the row's
  // last cell, which is the file name.
  const std::regex ligne("<tr><td>([^<]*)<button></button><td>[^\n]*<td>([^<\n]*)\n");
  for (std::sregex_iterator it(page.begin(), page.end(), ligne), fin; it != fin; ++it) {
    titresPage.push_back((*it)[1].str() + "|" + (*it)[2].str());
  }
  EXPECT_EQ(groupesPage, groupesListe);
  EXPECT_EQ(titresPage, titresListe);
  // 3 + 12 + 0 + 2 = 17.
  EXPECT_EQ(titresPage.size(), 17u);
  EXPECT_EQ(titresPage[0], "$b01|Alpha");
  EXPECT_EQ(titresPage[3], "$A01|Titre 1");
  EXPECT_EQ(titresPage[6], "$A04|Titre 12");
  EXPECT_NE(page.find("Liste du 15/05/2011 à 14.30 : 17 titres."), std::string::npos);
}

// Only "1" turns it on; off, the run is what it always was.
TEST_F(PageCatalogue, ReglageEtAnciennesPages) {
  struct Cas {
    const char* valeur;
    bool page;
  };
  // An empty page from an earlier run for the same nickname.
  EcritFichierVide(banc.Dossier() / "musiques_Bob_01-01-2011_10.00.html");
  // "1" is the last case, so the three cases with the setting off all see the old page still
  // present and no new page yet.
  for (const Cas& c : {Cas{"", false}, Cas{"0", false}, Cas{"oui", false}, Cas{"1", true}}) {
    Reglage(banc, c.valeur);
    ASSERT_TRUE(banc.Pub().CreeListeFichiers());
    EXPECT_EQ(banc.Pub().PageEcrite, c.page) << c.valeur;
    EXPECT_EQ(fs::exists(banc.Dossier() / (kBase + ".html")), c.page) << c.valeur;
    // An old page goes only when pages are made.
    EXPECT_EQ(fs::exists(banc.Dossier() / "musiques_Bob_01-01-2011_10.00.html"), !c.page) << c.valeur;
  }
}

TEST_F(PageCatalogue, PageImpossibleAEcrireListeEnvoyeeQuandMeme) {
  banc.Remplit({{"A", {"Un.mp3"}}});
  Reglage(banc, "1");
  // A directory where the page's temporary file would go.
  fs::create_directories(banc.Dossier() / (kBase + ".html.partiel"));
  // Failing to write the page does not fail the run: the list is still written, and a single error
  // box starts with the page message.
  ASSERT_TRUE(banc.Pub().CreeListeFichiers());
  EXPECT_TRUE(banc.Pub().ListeEcrite);
  EXPECT_FALSE(banc.Pub().PageEcrite);
  ASSERT_EQ(banc.dialogues.boites.size(), 1u);
  EXPECT_EQ(banc.dialogues.boites[0].titre, "Erreur !");
  EXPECT_EQ(banc.dialogues.boites[0].texte.rfind(A("La page de la liste n'a pas pu être écrite sur le disque :"), 0),
            0u);
}

// ---- The upload ----

// Scripted for libcurl's steps (WinInet's differ: tests/publishing/
// PannesFtpTest.cpp): up to the first transfer, the list's STOR, then the
// page's on the same connection (EPSV, STOR).
#ifndef _WIN32
const std::string kJusquAuTransfert =
    "220 Bonjour\n331 Mot de passe\n230 Entrez\n257 \"/\"\n250 Racine\n250 Dossier\n229 Passif (|||@EPSV@|)\n"
    "200 Binaire\n";
// Replies for one transfer: the data connection opens, then the transfer completes.
const std::string kListeRecue = "150 Ouvert\n226 Recu\n";
// The page's data connection gets its own EPSV reply on the same control connection, with no
// second login.
const std::string kSecondTransfert = "229 Passif (|||@EPSV@|)\n";

// What one run produced: the server's STOR commands, the room lines, the box texts and whether the
// list was published.
struct Televersement {
  std::vector<std::string> stor;  // the STOR commands the server got
  std::vector<std::string> lignes;
  std::vector<std::string> boites;
  bool publiee;
};

// Builds its own bench with two titles, runs the creation and upload against a scripted local
// server, then waits for the server to finish its script before the results are read.
Televersement Publie(const std::string& reglage, const std::string& script) {
  Banc banc;
  banc.Remplit({{"A - Essai", {"Un.mp3", "Deux.mp3"}}});
  Reglage(banc, reglage);
  ServeurFtpScripte serveur(script, {2000, 0, false, 1});
  banc.Definition(Banc::Texte("127.0.0.1:" + std::to_string(serveur.Port()), kUtilisateur, kMotDePasse, kAdresse,
                              "listes"));
  banc.Pub().CreeEtEnvoieListeSurFtp();
  serveur.Attends();
  Televersement t{{}, banc.fenetres.lignes, banc.dialogues.Textes(), banc.Pub().ListePubliee};
  for (const std::string& c : serveur.Commandes()) {
    // Only STOR commands are kept, cut at the CR and right-trimmed, so they compare exactly with
    // "STOR name".
    if (c.rfind("STOR", 0) == 0) t.stor.push_back(texte::TrimDroite(c.substr(0, c.find('\r'))));
  }
  // The link always points to the .txt file and is empty when the list was not published; the page
  // never becomes the link.
  EXPECT_EQ(banc.Pub().LienListe, t.publiee ? kAdresse + "/" + kBase + ".txt" : "");
  return t;
}

// The room is given only the text list's address, whether or not a page was sent.
const std::vector<std::string> kAvisSalle = {A("(*) La liste vient d'être transmise en ligne, à l'adresse (*)") +
                                             "\r\n" + kAdresse + "/" + kBase + ".txt"};

TEST(PageTeleversee, SansReglageRienDePlus) {
  // The script covers only the list's transfer: with the setting off, no STOR for the page is
  // sent.
  const Televersement t = Publie("", kJusquAuTransfert + kListeRecue);
  EXPECT_EQ(t.stor, std::vector<std::string>{"STOR " + kBase + ".txt"});
  EXPECT_EQ(t.lignes, kAvisSalle);
  EXPECT_TRUE(t.boites.empty());
}

TEST(PageTeleversee, ApresLaListeMemeAvisEnSalle) {
  // The page's STOR follows the list's, and the room notice is the same as without the setting.
  const Televersement t = Publie("1", kJusquAuTransfert + kListeRecue + kSecondTransfert + kListeRecue);
  EXPECT_EQ(t.stor, (std::vector<std::string>{"STOR " + kBase + ".txt", "STOR " + kBase + ".html"}));
  EXPECT_EQ(t.lignes, kAvisSalle);
  EXPECT_TRUE(t.boites.empty());
}

TEST(PageTeleversee, RefuseeSignaleeListePubliee) {
  // The server refuses the page only. The list stays published, the room notice is unchanged, and
  // one box names the page.
  const Televersement t = Publie("1", kJusquAuTransfert + kListeRecue + kSecondTransfert + "553 Nom refuse\n");
  EXPECT_EQ(t.stor.size(), 2u);
  EXPECT_TRUE(t.publiee);
  EXPECT_EQ(t.lignes, kAvisSalle);
  EXPECT_EQ(t.boites, std::vector<std::string>{A("La page de la liste n'a pas été transmise au site, veuillez "
                                                 "réessayer plus tard.") +
                                               "\n" + kBase + ".html"});
}
#endif

// Against the real server: both files there, the operator's last box names
// both, the room still gets the text list's address.
TEST(PageTeleversee, ServeurReelEtBoiteDeLOperateur) {
  Banc banc;
  // A nickname of its own, so that its files on the shared server do not mix with other tests'.
  banc.Bot().connexion.PseudoRobot = "Pagina";
  banc.Remplit({{"A - Essai", {"Un.mp3", "Deux.mp3"}}});
  Reglage(banc, "1");
  banc.DefinitionServeurReel();
  // The operator's path: first the question box, then the final box. That is why the final box is
  // index 1, and it lists both local paths.
  banc.Pub().ListeFichiers_Click();
  const std::string base = "musiques_Pagina_15-05-2011_14.30";
  const fs::path serveur = RacineServeur() / "listes";
  // The uploaded copies must match the local files byte for byte.
  EXPECT_EQ(LitFichier(serveur / (base + ".html")), LitFichier(banc.Dossier() / (base + ".html")));
  EXPECT_EQ(LitFichier(serveur / (base + ".txt")), LitFichier(banc.Dossier() / (base + ".txt")));
  EXPECT_EQ(banc.Pub().LienListe, kAdresse + "/" + base + ".txt");
  ASSERT_EQ(banc.dialogues.boites.size(), 2u);
  EXPECT_EQ(banc.dialogues.boites[1].texte,
            A("La liste a été créée sur votre disque dur et transmise. Nom du fichier :") + "\n" +
                (banc.Dossier() / (base + ".txt")).string() + "\n" + (banc.Dossier() / (base + ".html")).string());
}

}  // namespace
}  // namespace melo::essai
