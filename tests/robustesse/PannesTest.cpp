// Faults from outside, end to end on the virtual clock: the library or a
// title vanishing under the bot, broken profile files, a disk that refuses
// writes, floods of chat text, very large profile files and a tag that claims
// gigabytes. Each time: no crash, the clear line the bot gives for it, and
// the next request answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/FichierIllisible.h"
#include "fixtures/Mp3Factice.h"
#include "fixtures/UtilisateurOrdinaire.h"
#include "sim/Simulateur.h"
#include "support/Texte.h"

namespace melo {
namespace {

namespace fs = std::filesystem;

std::string Contenu(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::string kIni = "[Parametres]\r\nPhraseAccueil=Salut $N\r\nannonces=1\r\ntempoannonces=60\r\n";
const std::string kAnnonces = "[Texte]\r\n1=Annonce une\r\n2=Annonce deux\r\n";
const std::string kDroits = "[Owners]\r\n1=Bob\r\n2=Ann\r\n";

// A program folder with the generated test library and the three profile
// files, and the bot started on it in the simulated room.
class Salle {
 public:
  Salle() : dossier_("pannes") {
    fixtures::CreeBibliothequeTest(dossier_.Chemin());
    fixtures::EcritFichier(Fichier("melorama.ini"), kIni);
    fixtures::EcritFichier(Fichier("annonces.txt"), kAnnonces);
    fixtures::EcritFichier(Fichier("rights.txt"), kDroits);
  }
  fs::path Fichier(const std::string& nom) const { return dossier_.Chemin() / nom; }
  fs::path Data() const { return Fichier("data"); }
  const fs::path& Dossier() const { return dossier_.Chemin(); }

  void Demarre() {
    sim_ = std::make_unique<sim::Simulateur>(dossier_.Chemin(), 1);
    sim_->Execute("start");
  }
  void Fait(const std::string& directive) { sim_->Execute(directive); }
  sim::Simulateur& Sim() { return *sim_; }
  Melorama& Bot() { return sim_->Bot(); }

  // The room lines posted since the last call (UTF-8, no time stamp).
  std::vector<std::string> Lignes() {
    std::vector<std::string> r;
    const auto& t = sim_->Transcript();
    for (; lu_ < t.size(); ++lu_) {
      const size_t p = t[lu_].find("] ROOM ");
      if (p != std::string::npos) r.push_back(t[lu_].substr(p + 7));
    }
    return r;
  }
  // `pseudo` asks for `selection`; the first line the bot posts in reply.
  std::string Demande(const std::string& pseudo, const std::string& selection) {
    Lignes();
    Fait("say " + pseudo + " $" + selection);
    Fait("wait 1");
    const std::vector<std::string> l = Lignes();
    return l.empty() ? "" : l.front();
  }
  bool Contient(const std::vector<std::string>& lignes, const std::string& texte) {
    for (const std::string& l : lignes)
      if (l.find(texte) != std::string::npos) return true;
    return false;
  }

 private:
  fixtures::DossierTemp dossier_;
  std::unique_ptr<sim::Simulateur> sim_;
  size_t lu_ = 0;
};

const std::string kEnregistree = "Demande bien enregistrée, ";
const std::string kNonTrouve = ":-( Erreur ! Titre non trouvé ! :-(";

// ---- The library under the bot ----

struct CasBibliotheque {
  const char* nom;
  void (*panne)(const fs::path& data);
  void (*reparation)(const fs::path& data);
};

class BibliothequeDisparue : public ::testing::TestWithParam<CasBibliotheque> {};

TEST_P(BibliothequeDisparue, PendantLaLectureEtLAttente) {
  const CasBibliotheque& c = GetParam();
  Salle s;
  s.Demarre();
  EXPECT_EQ(s.Demande("Bob", "B1").rfind(kEnregistree + "Bob", 0), 0u);
  EXPECT_EQ(s.Demande("Ann", "C2").rfind(kEnregistree + "Ann", 0), 0u);
  ASSERT_EQ(s.Bot().lecteur.EnLecture, 1);
  c.panne(s.Data());
  // The title playing ends; the queued one is gone.
  s.Lignes();
  s.Fait("end-title");
  s.Fait("wait 3");
  std::vector<std::string> l = s.Lignes();
  EXPECT_TRUE(s.Contient(l, kNonTrouve)) << testing::PrintToString(l);
  EXPECT_EQ(s.Bot().file.NbAttente, 0);
  // A new request is refused in words, not by silence.
  const std::string reponse = s.Demande("Zoe", "A1");
  EXPECT_NE(reponse, "");
  EXPECT_EQ(reponse.find(kEnregistree), std::string::npos) << reponse;
  // The automatic mode finds nothing to play and says nothing wrong.
  s.Fait("console auto");
  s.Fait("wait 5");
  EXPECT_EQ(s.Bot().lecteur.EnLecture, 0);
  // The library back in place: requests work again.
  c.reparation(s.Data());
  s.Fait("console stop");
  EXPECT_EQ(s.Demande("Zoe", "A1").rfind(kEnregistree + "Zoe", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BibliothequeDisparue,
    ::testing::Values(
        CasBibliotheque{"Effacee", [](const fs::path& d) { fs::remove_all(d); },
                        [](const fs::path& d) { fixtures::CreeBibliothequeTest(d.parent_path()); }},
        CasBibliotheque{"Renommee", [](const fs::path& d) { fs::rename(d, d.string() + "-ailleurs"); },
                        [](const fs::path& d) { fs::rename(d.string() + "-ailleurs", d); }},
        CasBibliotheque{"RemplaceeParUnFichier",
                        [](const fs::path& d) {
                          fs::rename(d, d.string() + "-ailleurs");
                          fixtures::EcritFichier(d, "pas un dossier");
                        },
                        [](const fs::path& d) {
                          fs::remove(d);
                          fs::rename(d.string() + "-ailleurs", d);
                        }}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(TitreEfface, ApresSaDemande) {
  Salle s;
  s.Demarre();
  s.Demande("Bob", "B1");
  s.Demande("Ann", "B2");
  fs::remove(s.Data() / "Blues" / "Blues 02.mp3");
  s.Fait("end-title");
  s.Fait("wait 3");
  std::vector<std::string> l = s.Lignes();
  EXPECT_TRUE(s.Contient(l, kNonTrouve)) << testing::PrintToString(l);
  // The numbers now follow the new listing: B2 is the former third title.
  EXPECT_EQ(s.Demande("Ann", "B2").rfind(kEnregistree + "Ann", 0), 0u);
  EXPECT_EQ(s.Bot().file.ListeAttente[1].Titre, "Blues 3");
}

// ---- Profile files ----

enum class Panne { Dossier, Illisible, Coupe };

struct CasProfil {
  const char* nom;
  const char* fichier;
  Panne panne;
};

// The file named in the case, after the fault: what the bot holds. Run as an
// ordinary user (an unreadable file is readable to root), so it reports by
// its result instead of assertions.
std::string VerifieProfil(Salle& s, const CasProfil& c) {
  s.Demarre();
  Melorama& m = s.Bot();
  const std::string f = c.fichier;
  const bool perdu = c.panne != Panne::Coupe;
  std::string erreurs;
  auto attendu = [&](bool ok, const std::string& quoi) {
    if (!ok) erreurs += quoi + "; ";
  };
  if (f == "rights.txt") {
    attendu(m.droits.NbOwners() == (perdu ? 0 : 2), "owners " + std::to_string(m.droits.NbOwners()));
    if (!perdu) attendu(m.droits.EstOwner("An") == 1 && m.droits.EstOwner("Ann") == 3, "owner cut");
  } else if (f == "annonces.txt") {
    attendu(m.annonces.NbAnnonces == (perdu ? 0 : 2), "announcements " + std::to_string(m.annonces.NbAnnonces));
    if (!perdu) attendu(m.annonces.ListeAnnonces[2] == "Annonce deu", "announcement cut");
  } else {
    attendu(m.reglages.PhraseBienvenue == (perdu ? Reglages::PhraseAccueilDefaut() : "Salut $N"), "phrase");
    attendu(m.reglages.PeriodeAnnonces == (perdu ? 120 : 6), "period");
  }
  const std::string reponse = s.Demande("Zoe", "A1");
  attendu(reponse.rfind(kEnregistree + "Zoe", 0) == 0, "request: " + reponse);
  return erreurs;
}

class ProfilAbime : public ::testing::TestWithParam<CasProfil> {};

TEST_P(ProfilAbime, LuCommeAbsentOuJusquALaCoupure) {
  const CasProfil& c = GetParam();
  Salle s;
  const fs::path f = s.Fichier(c.fichier);
  const std::string avant = Contenu(f);
  switch (c.panne) {
    case Panne::Dossier:
      fs::remove(f);
      fs::create_directory(f);
      break;
    case Panne::Coupe:
      fixtures::EcritFichier(f, avant.substr(0, avant.size() - 3));  // in the middle of the last line
      break;
    case Panne::Illisible:
      break;
  }
  if (c.panne != Panne::Illisible) {
    EXPECT_EQ(VerifieProfil(s, c), "");
    return;
  }
  std::string erreurs = "not run";
  // The child reports through its exit status only.
  EXPECT_TRUE(fixtures::CommeUtilisateurOrdinaire(s.Dossier(), [&] {
    fixtures::FichierIllisible illisible(f);
    return illisible.Pret() && VerifieProfil(s, c).empty();
  }));
}

INSTANTIATE_TEST_SUITE_P(Cas, ProfilAbime,
                         ::testing::Values(CasProfil{"IniDossier", "melorama.ini", Panne::Dossier},
                                           CasProfil{"IniIllisible", "melorama.ini", Panne::Illisible},
                                           CasProfil{"IniCoupe", "melorama.ini", Panne::Coupe},
                                           CasProfil{"AnnoncesDossier", "annonces.txt", Panne::Dossier},
                                           CasProfil{"AnnoncesIllisible", "annonces.txt", Panne::Illisible},
                                           CasProfil{"AnnoncesCoupe", "annonces.txt", Panne::Coupe},
                                           CasProfil{"DroitsDossier", "rights.txt", Panne::Dossier},
                                           CasProfil{"DroitsIllisible", "rights.txt", Panne::Illisible},
                                           CasProfil{"DroitsCoupe", "rights.txt", Panne::Coupe}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The console saves its settings while the disk refuses every write: the old
// file stays whole, the bot goes on with its settings in memory.
TEST(DisqueRefuse, LaConsoleEnregistreSesReglages) {
  Salle s;
  fs::create_directory(s.Fichier("melorama.ini.tmp"));  // no new file can take the name
  s.Demarre();
  s.Fait("console period 90");
  s.Fait("console ontop no");
  EXPECT_EQ(s.Bot().reglages.PeriodeAnnonces, 90);
  EXPECT_EQ(s.Demande("Zoe", "A1").rfind(kEnregistree + "Zoe", 0), 0u);
  s.Fait("answer yes");
  s.Fait("console quit");
  EXPECT_TRUE(s.Sim().Termine());
  EXPECT_EQ(Contenu(s.Fichier("melorama.ini")), kIni);
}

// ---- Floods ----

TEST(Deluge, UneLigneDeCinqMegaOctets) {
  Salle s;
  s.Demarre();
  s.Fait("say Bob " + std::string(5 << 20, 'x'));
  s.Fait("wait 1");
  // A long unknown command is refused; the refusal quotes it whole.
  s.Fait("say Bob $" + std::string(64 << 10, 'A'));
  s.Fait("wait 1");
  EXPECT_EQ(s.Demande("Ann", "A1").rfind(kEnregistree + "Ann", 0), 0u);
}

TEST(Deluge, DixMilleLignesEnUnTour) {
  Salle s;
  s.Demarre();
  std::string paquet;
  for (int i = 0; i < 10000; ++i) paquet += "Max  : $A" + std::to_string(i % 3 + 1) + (i + 1 < 10000 ? "\r\n" : "");
  s.Fait("line " + paquet);
  s.Fait("wait 600");
  // The queue holds at most its 50 places; the bot is free again afterwards.
  EXPECT_LE(s.Bot().file.NbAttente, 50);
  s.Fait("console stop");
  s.Fait("say Bob $DELPROG");
  s.Fait("wait 5");
  EXPECT_NE(s.Demande("Ann", "C1"), "");
}

TEST(Deluge, MilliersDeLignesIdentiques) {
  Salle s;
  s.Demarre();
  const auto paquet = [](int n) {
    std::string p = "Max  : $att";
    for (int i = 1; i < n; ++i) p += "\r\nMax  : $att";
    return p;
  };
  const auto reponses = [&s] {
    size_t n = 0;
    for (const std::string& l : s.Sim().Transcript()) n += l.find("] PM Max ") != std::string::npos;
    return n;
  };
  s.Fait("wait 5");
  // More than 300 at once: left unread.
  s.Fait("line " + paquet(3000));
  s.Fait("wait 1");
  EXPECT_EQ(reponses(), 0u);
  // Then each equal line is a line of its own, however many stand before it.
  s.Fait("line " + paquet(250));
  s.Fait("wait 0.5");
  s.Fait("say Max $att");
  s.Fait("wait 100");
  EXPECT_EQ(reponses(), 251u);
}

// ---- Large profile files ----

TEST(GrandsFichiers, DixMilleOwnersEtDixMilleAnnonces) {
  Salle s;
  std::string droits = "[Owners]\r\n", annonces = "[Texte]\r\n";
  for (int k = 1; k <= 10000; ++k) {
    droits += std::to_string(k) + "=owner" + std::to_string(k) + "\r\n";
    annonces += std::to_string(k) + "=Annonce " + std::to_string(k) + "\r\n";
  }
  fixtures::EcritFichier(s.Fichier("rights.txt"), droits);
  fixtures::EcritFichier(s.Fichier("annonces.txt"), annonces);
  s.Demarre();
  EXPECT_EQ(s.Bot().droits.NbOwners(), 10000);
  EXPECT_EQ(s.Bot().annonces.NbAnnonces, 10000);
  EXPECT_EQ(s.Demande("owner9999", "A1").rfind(kEnregistree + "owner9999", 0), 0u);
}

// ---- A tag that claims gigabytes ----

TEST(TagGeant, TitreCoupeALaBorne) {
  Salle s;
  const fs::path f = s.Data() / "Géant" / "Titre.mp3";
  fs::create_directories(f.parent_path());
  // ID3v2.3 header claiming the largest tag, then a TIT2 frame of 4 GiB, in
  // a sparse file of 1 GiB (its first frame header soon after).
  std::string o = std::string("ID3\x03\0\0\x7F\x7F\x7F\x7F", 10) + "TIT2" + std::string("\xFF\xFF\xFF\xFF\0\0\0", 7) +
                  std::string(5000, 'x') + fixtures::EnteteMpeg(1, 3, 9);
  fixtures::EcritFichier(f, o);
  fs::resize_file(f, uint64_t{1} << 30);
  s.Demarre();
  EXPECT_EQ(s.Demande("Bob", "G1").rfind(kEnregistree + "Bob", 0), 0u);
  EXPECT_EQ(s.Bot().file.ListeAttente[1].Titre, std::string(4096, 'x'));
  EXPECT_EQ(s.Demande("Ann", "A1").rfind(kEnregistree + "Ann", 0), 0u);
}

}  // namespace
}  // namespace melo
