// melo-graines-fuzz DIR: writes the seed corpus of every fuzz target under
// DIR/<target>/, made with the project's own generators.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "support/CryptText.h"

namespace {

namespace fs = std::filesystem;
using namespace melo::fixtures;

// Writes each target's seeds under dossier/cible as graine-1, graine-2 and so on, in the order of
// the list given.
struct Graines {
  fs::path dossier;
  void Ajoute(const std::string& cible, const std::vector<std::string>& entrees) const {
    fs::create_directories(dossier / cible);
    for (size_t i = 0; i < entrees.size(); ++i) EcritFichier(dossier / cible / ("graine-" + std::to_string(i + 1)), entrees[i]);
  }
};

// Complete generated MP3s plus deliberately partial files. These are an ID3v2.3 tag with a UTF-16
// title, a version-4 tag before an ID3v1 tag, an ID3v1 tag alone after padding, a bare MPEG
// header, MIDI and WAV headers cut short, and two WAVs with unusual sample sizes and channel
// counts.
std::vector<std::string> Fichiers() {
  Mp3 petit = Mp3Simple("Bonjour", "Groupe X", "Album Un", 2);
  Mp3 v1;
  v1.taille = 1500;
  v1.id3v1Titre = "Titre v1";
  Mp3 mpeg1;
  mpeg1.version = 1;
  mpeg1.indexDebit = 9;
  mpeg1.taille = 1400;
  mpeg1.trames = {{"TPE1", "Artiste"}, {"TPE4", "Remix"}, {"TALB", "Album"}};
  // The explicit length keeps the embedded zero bytes, which would otherwise end the literal
  // early.
  const std::string utf16("\xFF\xFE" "B\0o\0n\0", 8);
  return {
      ContenuMp3(petit),
      ContenuMp3(v1),
      ContenuMp3(mpeg1),
      TagId3v23({{"TIT2", utf16, 1}, {"TALB", "x"}}, 40) + EnteteMpeg(2, 3, 1) + std::string(1100, '\0'),
      TagId3v23({{"TIT2", "v4"}}, 0, 4) + TagId3v1("Ignore", "A", "B"),
      std::string(1100, '\0') + TagId3v1("tag", "Artiste", "Album", "tag"),
      ContenuMp3Trames("Trames", "Groupe", "Album", 4),
      EnteteMpeg(1, 3, 15, 0, true) + std::string(1030, 'x'),
      std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14),
      "RIFF....WAVEfmt ",
      FichierWav(std::vector<int16_t>(700, -1029), 8000, 8, 1),
      FichierWav(std::vector<int16_t>(301, 0x00FF), 11025, 24, 2),
  };
}

// Each seed is a section name and a key name, each on its own line, followed by INI text. The
// cases are CRLF and bare LF line ends, a comment line, a blank line, a value containing '=',
// blanks around a key, sections differing only in case, a key before any section, a section name
// padded with spaces, and a 600-character value.
std::vector<std::string> Profils() {
  return {
      "Parametres\nLienRoom\n[Parametres]\r\nLienRoom=Perso\r\nPhraseAccueil=$N bienvenue\r\ntempoannonces=90sec\r\n",
      "owners\n1\n[Owners]\r\n1=Bob\r\n2=Ann\r\n",
      "Texte\n2\n; note\n[Texte]\n1=un\n\n2=deux=2\n[Autre]\n2=autre\n",
      "A\nk\n[A]\r\n  k  = avec blancs \r\n[a]\r\nk=seconde\r\n",
      "Parametres\nChemin_Data\nChemin_Data=avant section\n[ Parametres ]\nChemin_Data=data\r" + std::string(600, 'v') +
          "\n",
  };
}

// Rights and announcements text, ending with a name that has no line break after it. The cases
// include a gap in the numbering, section names in other cases, a repeated key and an empty value.
std::vector<std::string> DroitsAnnonces() {
  return {
      "[Owners]\r\n1=Bob\r\n2=Ann\r\n3=\xC9lodie\r\n[Texte]\r\n1=Bienvenue\r\n2=Tapez $aide\r\nbob",
      "[Texte]\r\n1=seule\r\n3=apres un trou\r\n[Owners]\r\n2=Ann\r\nAnn",
      "[OWNERS]\n1=a\n1=b\n2=\n[texte]\n1=x",
  };
}

// Each seed is a byte giving the phrase's length, then the phrase, then ChiffreValeur's output for
// one text. This gives three phrases times three texts, 9 seeds, plus 2 built by hand.
std::vector<std::string> Dechiffres() {
  std::vector<std::string> r;
  for (const char* phrase : {"", "cle", "une phrase de passe longue de plus de trente-deux octets"}) {
    for (const char* texte : {"ftp.exemple.org", "u", "mot de passe"}) {
      std::string p(phrase);
      r.push_back(std::string(1, static_cast<char>(p.size())) + p + melo::ChiffreValeur(texte, p));
    }
  }
  // The length byte 3 takes "cle" as the phrase, leaving "ABC" as a value that ChiffreValeur did
  // not produce.
  r.push_back(std::string(1, '\3') + "cleABC");
  // A zero length byte followed by 64 'f' characters, none of them produced by ChiffreValeur.
  r.push_back(std::string(1, '\0') + std::string(64, 'f'));
  return r;
}

// Selections covering a range, an out-of-range number, a number too long, a missing number, a
// decimal, an accented letter, a lowercase letter with a space, a word, and two dashes.
std::vector<std::string> Selections() {
  return {"A10", "B05-10", "A1-999", "Z", "C-", "A99999999-1", "A0.5-2.5", "É1", "a 1", "LISTE", "1-2-3"};
}

// Chat texts made of "Name  : text" lines separated by CRLF. They include private-message, join
// and block lines, a line from the robot itself, a request repeated, and a final text of bare
// separators.
std::vector<std::string> Chats() {
  return {
      "Bob  : $A1",
      "Bob  : $A1\r\nAnn  : $B2-5\r\nZoe  : $c30\r\nMax  : $LISTE",
      "Bob  : $aide\r\nBob  : $LISTE A\r\nBob  : $ATT\r\nBob  : $EN COURS\r\nBob  : $MIC",
      "Bob  : $A1\r\nBob  : $SKIP\r\nBob  : $STOP\r\nAnn  : $REPRISE\r\nAnn  : $AUTO J",
      "Bob  : $VOL+\r\nBob  : $VOL-\r\nBob  : $LISTETOTALE\r\nBob  : $DELPROG",
      "Private message from Bob: \"$A2\"\r\nMessage priv\xE9 de Ann:\xAB $DELPROG \xBB",
      "Join: Zoe\r\nRejoint la salle : Max\r\nBob blocked Robot microphone\r\nBob unblocked Robot microphone",
      "Your audio channel is blocked by the room operator\r\n[Groupe] Bob  : $A3",
      "Robot  : (*) Tapez $aide pour la liste des commandes (*)\r\nBob  : $A1\r\nBob  : $A1",
      "\r\n\r\n\n\r  : $\r\n$A1",
  };
}

// Server replies, one per line, all starting with the same five-reply login. The variants cover a
// passive transfer, EPSV refused followed by PASV, a refused store, a missing folder, a multi-line
// greeting with a refused login, a cut transfer, text that is not a reply, an unknown code, and an
// empty script.
std::vector<std::string> Ftp() {
  const std::string entree = "220 Bonjour\n331 Mot de passe\n230 Entrez\n257 \"/\"\n250 Racine\n";
  return {
      entree + "250 OK\n229 Mode passif (|||@EPSV@|)\n200 Binaire\n150 Ouvert\n226 Fini\n221 Au revoir\n",
      entree + "250 OK\n500 EPSV inconnu\n227 Passif (@PASV@)\n200 Binaire\n150 Ouvert\n226 Fini\n",
      entree + "250 OK\n229 Mode passif (|||@EPSV@|)\n200 Binaire\n553 Refuse\n",
      entree + "550 Pas de tel dossier\n",
      "220-Bienvenue\n+220-sur plusieurs\n+220 lignes\n331 Mot de passe\n530 Refuse\n",
      entree + "250 OK\n229 (|||@EPSV@|)\n200 OK\n150 Ouvert\n426 Coupe\n",
      "charabia\n",
      "220 Bonjour\n\n999 ???\n",
      "",
  };
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output folder; otherwise print usage and exit with code 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: melo-graines-fuzz DIR\n");
    return 2;
  }
  const Graines g{argv[1]};
  // The three file-reading targets share the same file seeds.
  for (const char* cible : {"id3", "mpeg", "infos-titre"}) g.Ajoute(cible, Fichiers());
  g.Ajoute("profil", Profils());
  g.Ajoute("droits-annonces", DroitsAnnonces());
  g.Ajoute("dechiffre", Dechiffres());
  g.Ajoute("selection", Selections());
  g.Ajoute("chat", Chats());
  g.Ajoute("ftp", Ftp());
  // Both FTP targets start from the same reply scripts.
  g.Ajoute("ftp-reponses", Ftp());
  return 0;
}
