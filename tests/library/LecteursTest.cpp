// ID3 tags, MPEG durations and title information on generated files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "library/Id3.h"
#include "library/InfosTitre.h"
#include "library/Mpeg.h"
#include "support/Texte.h"

namespace melo {
namespace {

using fixtures::DossierTemp;
using fixtures::EcritFichier;
using fixtures::EnteteMpeg;
using fixtures::TagId3v1;
using fixtures::TagId3v23;
using texte::A;

// Each int becomes one raw byte, so values up to 255, such as 0xFF, can be written without escape
// sequences.
std::string Octets(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

// `debut` then zero bytes up to `taille`.
std::string Rempli(std::string debut, size_t taille) {
  // Pads with zero bytes up to taille; a debut longer than taille is cut to taille.
  debut.resize(taille, '\0');
  return debut;
}

// `octets` placed at `pos` in a zero file of `taille` bytes.
std::string Place(std::string f, size_t pos, const std::string& octets) {
  // The string grows only when the bytes would pass its end, so the length becomes max(size, pos +
  // octets.size()), and the bytes overwrite what was there.
  if (f.size() < pos + octets.size()) f.resize(pos + octets.size(), '\0');
  f.replace(pos, octets.size(), octets);
  return f;
}

// An ID3v2.3 header announcing `taille` bytes of frames.
std::string EnteteId3(uint32_t taille, int version = 3) {
  // The size is syncsafe: four bytes of 7 bits each, high bits first, so at most 2^28 - 1. For
  // example, 200 gives 0, 0, 1, 72 and 0x0FFFFFFF gives four 127s. The two zero bytes after the
  // version are the revision and the flags.
  return std::string("ID3") + static_cast<char>(version) + '\0' + '\0' + static_cast<char>((taille >> 21) & 127) +
         static_cast<char>((taille >> 14) & 127) + static_cast<char>((taille >> 7) & 127) +
         static_cast<char>(taille & 127);
}

// A frame is a 4-byte id, a plain big-endian 32-bit size (not syncsafe), two zero flag bytes, then
// the data. taille is written as given, so a frame can claim more or fewer bytes than donnees
// holds.
std::string Trame(const std::string& id, uint32_t taille, const std::string& donnees) {
  return id +
         Octets({int(taille >> 24), int((taille >> 16) & 255), int((taille >> 8) & 255), int(taille & 255), 0, 0}) +
         donnees;
}

class Lecteurs : public testing::Test {
 protected:
  std::string Fichier(const std::string& octets) {
    // The counter gives every call a new name (f1.mp3, f2.mp3…), so no case overwrites the file of
    // another.
    std::string chemin = dossier_ / ("f" + std::to_string(++n_) + ".mp3");
    EcritFichier(chemin, octets);
    return chemin;
  }
  DossierTemp dossier_{"lecteurs"};
  int n_ = 0;
};

struct CasTag {
  const char* nom;
  std::string octets;
  std::string titre, artiste, album;
};

TEST_F(Lecteurs, LitTag) {
  const std::string v1 = TagId3v1("Titre v1", "Artiste v1", "Album v1");
  const std::string long199(199, 'x');
  // Frames are read in order and a later one replaces an earlier one: a second TIT2 wins, and TPE4
  // replaces the artist only when it comes after TPE1. Spaces are trimmed but a trailing nul is
  // kept. Versions 2.2 and 2.4 give nothing, and any "ID3" header stops the v1 reading, while
  // lowercase "id3" is not a header. Texts stop at 4096 bytes, and oversized or truncated frames
  // yield what the file holds.
  const std::vector<CasTag> cas = {
      {"titre et artiste", TagId3v23({{"TIT2", "Bonjour"}, {"TPE1", "Groupe X"}}), "Bonjour", "Groupe X", ""},
      {"TPE4 apres TPE1", TagId3v23({{"TIT2", "Bonjour"}, {"TPE1", "Groupe X"}, {"TPE4", "Remixeur"}}), "Bonjour",
       "Remixeur", ""},
      {"TPE4 avant TPE1", TagId3v23({{"TPE4", "Remixeur"}, {"TPE1", "Groupe X"}}), "", "Groupe X", ""},
      {"trame de 200 octets", TagId3v23({{"TIT2", long199}, {"TALB", "Suite"}}), long199, "", "Suite"},
      {"espaces et autres trames", TagId3v23({{"TIT2", "  Bonjour  "}, {"COMM", "x"}, {"TALB", A("Été")}}), "Bonjour",
       "", A("Été")},
      {"nul final garde", TagId3v23({{"TIT2", std::string("Titre\0", 6)}}), std::string("Titre\0", 6), "", ""},
      {"deuxieme TIT2 gagne", TagId3v23({{"TIT2", "Un"}, {"TIT2", "Deux"}}), "Deux", "", ""},
      {"texte vide", TagId3v23({{"TIT2", ""}}), "", "", ""},
      {"v2.4 et v1", TagId3v23({{"TIT2", "Bonjour"}}, 0, 4) + Rempli("", 200) + v1, "", "", ""},
      {"v2.2", TagId3v23({{"TIT2", "Bonjour"}}, 0, 2), "", "", ""},
      {"v2.3 sans trame ignore v1", TagId3v23({}, 20) + v1, "", "", ""},
      {"id3 en minuscules lu en v1", "id3" + Rempli("", 300) + v1, "Titre v1", "Artiste v1", "Album v1"},
      {"v1", Rempli("", 500) + v1, "Titre v1", "Artiste v1", "Album v1"},
      {"v1 marque tag", Rempli("", 10) + TagId3v1("Hier", "A", "B", "tag"), "Hier", "A", "B"},
      {"v1 espaces", TagId3v1("  Hier" + std::string(24, ' '), std::string(30, ' '), "X"), "Hier", "", "X"},
      {"v1 absent", Rempli("abc", 500), "", "", ""},
      {"v1 coupe au nul", TagId3v1(std::string("Hier\0Demain", 11), "", ""), "Hier", "", ""},
      // The walk goes through zero padding ten bytes at a time and finds a
      // frame lying on that step.
      {"trame apres bourrage",
       EnteteId3(60) + Trame("TIT2", 3, std::string("\0Un", 3)) + std::string(20, '\0') +
           Trame("TALB", 4, std::string("\0Alb", 4)) + std::string(10, '\0'),
       "Un", "", "Alb"},
      // A frame header starting at T - 1 is outside the walk.
      {"entete a T-1 ignore",
       EnteteId3(24) + Trame("TIT2", 3, std::string("\0Un", 3)) + Trame("TALB", 3, std::string("\0Ab", 3)), "Un", "",
       ""},
      {"taille FFFFFFFF", EnteteId3(100) + Trame("TIT2", 0xFFFFFFFF, std::string("\0Salut  ", 8)), "Salut", "", ""},
      {"taille 0", EnteteId3(40) + Trame("TIT2", 0, "") + Trame("TALB", 3, std::string("\0Ab", 3)) + Rempli("", 30), "",
       "", "Ab"},
      {"taille au-dela du fichier", EnteteId3(0x0FFFFFFF) + Trame("TIT2", 6, std::string("\0Court", 6)), "Court", "",
       ""},
      {"texte long coupe a 4 Kio", EnteteId3(6000) + Trame("TIT2", 5001, "\0" + std::string(5000, 'x')) + "Fin",
       std::string(4096, 'x'), "", ""},
      {"donnees tronquees", EnteteId3(100) + Trame("TIT2", 50, std::string("\0Deb", 4)), "Deb", "", ""},
      {"entete de trame tronque", EnteteId3(100) + "TIT2" + Octets({0, 0}), "", "", ""},
      {"entete id3 tronque", std::string("ID3\x03", 4), "", "", ""},
      {"vide", "", "", "", ""},
      {"un octet", "I", "", "", ""},
  };
  for (const CasTag& c : cas) {
    SCOPED_TRACE(c.nom);
    TagTitre t = LitTag(Fichier(c.octets));
    EXPECT_EQ(t.Titre, c.titre);
    EXPECT_EQ(t.Artiste, c.artiste);
    EXPECT_EQ(t.Album, c.album);
  }
}

TEST_F(Lecteurs, FichierIllisible) {
  // A missing file and a folder are both unreadable as titles.
  for (const std::string& chemin : {dossier_ / "absent.mp3", dossier_.Chemin().string()}) {
    SCOPED_TRACE(chemin);
    TagTitre t = LitTag(chemin);
    EXPECT_EQ(t.Titre + t.Artiste + t.Album, "");
    EXPECT_EQ(LitDuree(chemin), "");
    InfosTitre i = LitInfosTitre(chemin);
    // Each missing text gets the "Non renseigné" placeholder, while a missing duration stays
    // empty.
    EXPECT_EQ(i.InfoTitre, A("Non renseigné"));
    EXPECT_EQ(i.InfoArtiste, A("Non renseigné"));
    EXPECT_EQ(i.InfoAlbum, A("Non renseigné"));
    EXPECT_EQ(i.InfoDuree, "");
  }
}

// A text frame claiming 4 GiB in a 1 GiB sparse file: the text is cut at the
// bound and the frames of the tag cost one small read.
TEST_F(Lecteurs, TrameGeanteLueJusquALaBorne) {
  // The MPEG header sits at 8192, past the tag, and resize_file pads the file with zeros up to 1
  // GiB, so the huge frame size meets a file that is large but mostly empty.
  const std::string chemin = Fichier(Place(EnteteId3(0x0FFFFFFF) + Trame("TIT2", 0xFFFFFFFF, std::string("\0Salut", 6)),
                                           8192, EnteteMpeg(1, 3, 9)));
  std::filesystem::resize_file(chemin, uint64_t{1} << 30);
  InfosTitre i = LitInfosTitre(chemin);
  // The title is cut at 4096 bytes, made of "Salut" followed by the zeros that come after it, so
  // CoupeAuNul is needed to see the text.
  ASSERT_EQ(i.InfoTitre.size(), 4096u);
  EXPECT_EQ(CoupeAuNul(i.InfoTitre), "Salut");
  EXPECT_EQ(i.InfoDuree, "38:29");  // 2^30 bytes at 128 kbit/s: 67109 s, minutes within the hour
}

struct CasEntete {
  std::string entete;
  bool valide;
  int debit;
};

TEST(LitEnteteMpeg, DecodeVersionCoucheEtDebit) {
  // Bitrate index 0 is rejected, while index 15 is accepted with the value of index 14 (320 for
  // MPEG-1 layer III, 160 for MPEG-2). Version bits 01 and layer bits 00 are rejected, and so is a
  // header shorter than four bytes.
  const std::vector<CasEntete> cas = {
      {EnteteMpeg(1, 3, 9), true, 128},          {EnteteMpeg(1, 3, 14), true, 320},
      {EnteteMpeg(1, 3, 15), true, 320},         {EnteteMpeg(1, 3, 1), true, 32},
      {EnteteMpeg(1, 2, 14), true, 384},         {EnteteMpeg(1, 1, 14), true, 448},
      {EnteteMpeg(2, 3, 8), true, 64},           {EnteteMpeg(2, 2, 14), true, 160},
      {EnteteMpeg(2, 1, 14), true, 256},         {EnteteMpeg(25, 3, 1), true, 8},
      {EnteteMpeg(2, 3, 15), true, 160},         {EnteteMpeg(1, 3, 0), false, 0},
      {EnteteMpeg(1, 3, 9, 3), false, 0},        {Octets({0xFF, 0xEB, 0x90, 0}), false, 0},  // version 01
      {Octets({0xFF, 0xF9, 0x90, 0}), false, 0},                                             // layer 00
      {Octets({0xFF, 0xFB, 0x90}), false, 0},                                                // 3 bytes
  };
  for (const CasEntete& c : cas) {
    InfoEntete e = LitEnteteMpeg(c.entete);
    EXPECT_EQ(e.valide, c.valide) << testing::PrintToString(c.entete);
    if (c.valide) {
      EXPECT_EQ(e.debit, c.debit) << testing::PrintToString(c.entete);
    }
  }
}

struct CasDuree {
  const char* nom;
  std::string octets;
  std::string duree;
};

TEST_F(Lecteurs, LitDuree) {
  const std::string m128 = EnteteMpeg(1, 3, 9), m8 = EnteteMpeg(2, 3, 1);
  // Duration is file bytes × 8 / bitrate. At 128 kbit/s, 4,800,000 bytes give 300 s, or "05:00".
  // At 8 kbit/s (1000 bytes/s), 1024 bytes give "" but 1025 give "00:01"; 2500 bytes round half to
  // even down to 2 s, and 3500 bytes round up to 4 s. 5400 s shows "30:00" and 3725 s shows
  // "02:05", since minutes are kept within the hour.
  const std::vector<CasDuree> cas = {
      {"128 kbit/s", Rempli(m128, 4800000), "05:00"},
      {"320 kbit/s", Rempli(EnteteMpeg(1, 3, 14), 4800000), "02:00"},
      {"MPEG-2 64 kbit/s", Rempli(EnteteMpeg(2, 3, 8), 480000), "01:00"},
      {"avec CRC", Rempli(EnteteMpeg(1, 3, 9, 0, true), 480000), "00:30"},
      {"1024 octets", Rempli(m8, 1024), ""},
      {"1025 octets", Rempli(m8, 1025), "00:01"},
      {"90 minutes", Rempli(m8, 5400000), "30:00"},
      {"3725 s", Rempli(m8, 3725000), "02:05"},
      {"index 15", Rempli(EnteteMpeg(2, 3, 15), 40000), "00:02"},
      {"demi vers le pair bas", Rempli(m8, 2500), "00:02"},
      {"demi vers le pair haut", Rempli(m8, 3500), "00:04"},
      {"sans synchro", Rempli("RIFF", 50000), ""},
      {"MPEG-2.5 jamais cherche", Rempli(EnteteMpeg(25, 3, 1), 50000), ""},
      {"apres une etiquette", TagId3v23({{"TIT2", "x"}}) + Rempli(m8, 9000 - 16), "00:09"},
      {"dans le deuxieme bloc", Place(Rempli("", 10000), 5000, m8), "00:10"},
      {"paire a cheval non vue", Place(Rempli("", 10000), 4095, m8), ""},
      {"paire a cheval puis entete", Place(Place(Rempli("", 10000), 4095, m128), 8192, m8), "00:10"},
      {"seule la premiere paire du bloc", Place(Place(Rempli("", 10000), 100, EnteteMpeg(1, 3, 0)), 200, m128), ""},
      {"bloc suivant apres invalide",
       Place(Place(Place(Rempli("", 10000), 100, EnteteMpeg(1, 3, 0)), 200, m128), 4100, m8), "00:10"},
      {"candidat coupe en fin de bloc", Place(Place(Rempli("", 10000), 4094, m128), 4200, m8), "00:10"},
  };
  for (const CasDuree& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(LitDuree(Fichier(c.octets)), c.duree);
  }
}

// A little-endian number of `n` bytes.
std::string Petit(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
  return s;
}

// A RIFF/WAVE file of the given chunks (identifier, declared size, body), each
// of odd size followed by its pad byte.
struct Morceau {
  std::string id;
  uint32_t taille;
  std::string corps;
};
// An odd chunk body gets one zero pad byte that its declared size leaves out. The RIFF size counts
// the 4-byte form id plus all chunks with their pads.
std::string Riff(const std::vector<Morceau>& morceaux, const std::string& forme = "WAVE") {
  std::string c;
  for (const Morceau& m : morceaux) c += m.id + Petit(m.taille, 4) + m.corps + std::string(m.corps.size() % 2, '\0');
  return "RIFF" + Petit(static_cast<uint32_t>(c.size() + 4), 4) + forme + c;
}
// A 16-byte PCM fmt body: format tag, channels, sample rate, byte rate, block align as canaux ×
// bits / 8, and bits per sample.
Morceau Fmt(int format, int canaux, uint32_t frequence, uint32_t debit, int bits) {
  return {"fmt ", 16,
          Petit(format, 2) + Petit(canaux, 2) + Petit(frequence, 4) + Petit(debit, 4) + Petit(canaux * bits / 8, 2) +
              Petit(bits, 2)};
}
Morceau Data(const std::string& o) { return {"data", static_cast<uint32_t>(o.size()), o}; }

// WAV lengths come from the header, whatever the samples hold; a MIDI file
// has none; other files keep the MPEG reading.
TEST_F(Lecteurs, LitDureeWavEtMidi) {
  using fixtures::FichierWav;
  using Pcm = std::vector<int16_t>;
  const std::string m128 = EnteteMpeg(1, 3, 9);  // FF FB 90 00
  Pcm synchro;  // samples whose bytes are FF FB 90 00 over and over
  // In little-endian, 0xFBFF and 0x0090 store as FF FB 90 00. That is an MPEG 128 kbit/s header,
  // so the WAV data is full of false sync patterns, and the header must still decide.
  for (int i = 0; i < 41895; ++i) synchro.push_back(static_cast<int16_t>(i % 2 ? 0x0090 : 0xFBFF));
  const Morceau fmt8k = Fmt(1, 1, 8000, 8000, 8);
  const std::string pleine = Riff({fmt8k, Data(std::string(16000, '\x80'))});
  // WAV duration is data bytes ÷ byte rate, rounded. 16000 bytes at 8000 bytes/s give "00:02". A
  // data size past the end counts only the bytes present. Data under 1024 bytes gives "00:00",
  // unlike MPEG. A byte rate of 0 or a missing chunk gives "". A MIDI file gives "" even with a
  // sync pattern inside.
  const std::vector<CasDuree> cas = {
      {"8 bits mono, 1.5 s", FichierWav(Pcm(12000), 8000, 8, 1), "00:02"},
      {"8 bits mono, odd data size", FichierWav(Pcm(20001), 8000, 8, 1), "00:03"},
      {"16 bits stereo", FichierWav(Pcm(33075), 11025, 16, 2), "00:03"},
      {"16 bits mono holding sync patterns", FichierWav(synchro, 22050, 16, 1), "00:02"},
      {"24 bits mono", FichierWav(Pcm(91200), 48000, 24, 1), "00:02"},
      {"24 bits stereo", FichierWav(Pcm(50000), 8000, 24, 2), "00:06"},
      {"shorter than 1024 bytes", FichierWav(Pcm(800), 8000, 8, 1), "00:00"},
      {"odd chunk before the data", Riff({fmt8k, {"LIST", 5, "INFOx"}, Data(std::string(16000, '\x80'))}), "00:02"},
      {"data before fmt", Riff({Data(std::string(24000, '\x80')), fmt8k}), "00:03"},
      {"data size past the end", Riff({fmt8k, {"data", 0xFFFFFFFF, std::string(16000, '\x80')}}), "00:02"},
      {"cut within fmt", pleine.substr(0, 30), ""},
      {"cut within the data's header", pleine.substr(0, 40), ""},
      {"fmt shorter than 16 bytes", Riff({{"fmt ", 14, fmt8k.corps.substr(0, 14)}, Data(std::string(16000, 0))}), ""},
      {"byte rate 0", Riff({Fmt(1, 1, 8000, 0, 8), Data(std::string(16000, 0))}), ""},
      {"no data", Riff({fmt8k, {"junk", 16000, std::string(16000, 0)}}), ""},
      {"an MPEG stream in a WAV", Riff({Fmt(0x55, 1, 44100, 16000, 0), {"LIST", 40000, std::string(40000, 0)},
                                       Data(Rempli(m128, 64000))}), "00:04"},
      {"MIDI holding a sync pattern", Place(Rempli("MThd", 48000), 100, m128), ""},
      {"RIFF but not WAVE", Place(Riff({Data(std::string(48000, 0))}, "AVI "), 100, m128), "00:03"},
  };
  for (const CasDuree& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(LitDuree(Fichier(c.octets)), c.duree);
  }
}

struct CasInfos {
  const char* nom;
  std::string octets;
  std::string titre, artiste, album, duree;
};

TEST_F(Lecteurs, LitInfosTitre) {
  const std::string nr = A("Non renseigné");
  const std::string bon16 = Octets({0xFF, 0xFE, 'B', 0, 'o', 0, 'n', 0});
  const std::string be16 = Octets({0xFE, 0xFF, 0, 'B', 0, 'o'});
  // UTF-16 text with the FF FE byte order mark is converted, while the FE FF order is returned as
  // raw bytes. Titles made only of spaces count as missing and get the placeholder.
  const std::vector<CasInfos> cas = {
      {"titre seul", Rempli(TagId3v23({{"TIT2", "Bonjour"}}) + EnteteMpeg(1, 3, 9), 4800000), "Bonjour", nr, nr,
       "05:00"},
      {"UTF-16LE", Rempli(TagId3v23({{"TIT2", bon16, 1}, {"TPE1", bon16, 1}, {"TALB", bon16, 1}}), 2000), "Bon", "Bon",
       "Bon", ""},
      {"UTF-16BE laisse", Rempli(TagId3v23({{"TIT2", be16, 1}}), 2000), be16, nr, nr, ""},
      {"midi sans etiquette", Rempli("MThd", 3000), nr, nr, nr, ""},
      {"v1 en espaces", Rempli("", 2000) + TagId3v1(std::string(30, ' '), "Art", ""), nr, "Art", nr, ""},
      {"vide", "", nr, nr, nr, ""},
  };
  for (const CasInfos& c : cas) {
    SCOPED_TRACE(c.nom);
    InfosTitre i = LitInfosTitre(Fichier(c.octets));
    EXPECT_EQ(i.InfoTitre, c.titre);
    EXPECT_EQ(i.InfoArtiste, c.artiste);
    EXPECT_EQ(i.InfoAlbum, c.album);
    EXPECT_EQ(i.InfoDuree, c.duree);
  }
}

// Whatever the bytes, the readers return and give texts no longer than the file.
TEST_F(Lecteurs, OctetsAuHasard) {
  // A fixed seed makes the 200 random files the same on every run.
  std::mt19937 gen(1234);
  using namespace std::string_literals;
  const std::vector<std::string> debuts = {"",    "ID3\x03", "ID3\x03\0\0\x7F\x7F\x7F\x7F"s, "ID3\x04", "TAG",
                                           "RIFF\0\0\0\0WAVEfmt \x10\0\0\0"s, "RIFF\0\0\0\0WAVE"s};
  for (int n = 0; n < 200; ++n) {
    std::string o = debuts[n % debuts.size()];
    size_t taille = gen() % 6000;
    while (o.size() < taille) o += static_cast<char>(gen() % 4 == 0 ? 0xFF : gen() & 0xFF);
    const std::string chemin = Fichier(o);
    TagTitre t = LitTag(chemin);
    // The combined texts must stay within three times the file size.
    EXPECT_LE(t.Titre.size() + t.Artiste.size() + t.Album.size(), 3 * o.size());
    std::string d = LitDuree(chemin);
    // A duration is either empty or five characters in the "mm:ss" form.
    EXPECT_TRUE(d.empty() || d.size() == 5) << d;
    // Only returning is checked here; the result is not looked at.
    LitInfosTitre(chemin);
  }
}

TEST(CoupeAuNul, CoupeAuPremierNul) {
  // CoupeAuNul keeps the bytes before the first nul: "" when the nul comes first, and the whole
  // string when there is none. CoupeAuNulEnPlace truncates its argument the same way.
  EXPECT_EQ(CoupeAuNul(std::string("Bon\0jour", 8)), "Bon");
  EXPECT_EQ(CoupeAuNul("Bonjour"), "Bonjour");
  EXPECT_EQ(CoupeAuNul(std::string("\0x", 2)), "");
  std::string t("ab\0c", 4);
  CoupeAuNulEnPlace(t);
  EXPECT_EQ(t, "ab");
}

}  // namespace
}  // namespace melo
