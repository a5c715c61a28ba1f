// The poll's limits and the listing's chunks, through the whole bot on the
// simulated room.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "sim/Simulateur.h"

namespace melo {
namespace {

// The texts of the transcript lines that start with `debut` after the time
// stamp.
std::vector<std::string> Evenements(const sim::Simulateur& s, const std::string& debut) {
  std::vector<std::string> r;
  for (const std::string& l : s.Transcript()) {
    size_t p = l.find("] ");
    if (p != std::string::npos && l.compare(p + 2, debut.size(), debut) == 0) r.push_back(l.substr(p + 2 + debut.size()));
  }
  return r;
}

double Temps(const sim::Simulateur& s, const std::string& evenement) {
  for (const std::string& l : s.Transcript()) {
    if (l.find("] " + evenement) != std::string::npos) return std::stod(l.substr(1));
  }
  return -1;
}

struct ChatTest : ::testing::Test {
  fixtures::DossierTemp dossier{"chat"};
  std::unique_ptr<sim::Simulateur> sim;

  void Demarre() {
    sim = std::make_unique<sim::Simulateur>(dossier.Chemin(), 1);
    sim->Execute("start");
    sim->Execute("wait 6");
  }
};

TEST_F(ChatTest, TroisCentsNouvellesLignesLuesAuDelaResynchronise) {
  fixtures::CreeBibliothequeTest(dossier.Chemin());
  Demarre();
  for (int i = 1; i < 300; ++i) sim->Execute("say Bob ligne " + std::to_string(i));
  sim->Execute("say Bob $att");
  sim->Execute("wait 1");
  EXPECT_EQ(Evenements(*sim, "PM Bob "), std::vector<std::string>{"Aucun morceau en attente !"});

  // 301 lines: the backlog is left unread, the poll starts again from the
  // newest line.
  sim->Execute("say Ann $att");
  for (int i = 1; i <= 300; ++i) sim->Execute("say Bob ligne " + std::to_string(i));
  sim->Execute("wait 1");
  sim->Execute("say Eve $att");
  sim->Execute("say Ann $att");
  sim->Execute("wait 1");
  EXPECT_EQ(Evenements(*sim, "PM Ann ").size(), 1u);
  EXPECT_EQ(Evenements(*sim, "PM Eve ").size(), 1u);
  EXPECT_EQ(sim->Bot().chat.DerniereLigneVue, "Ann  : $att");
}

TEST_F(ChatTest, ListeEnMorceauxDeDeuxCentCinquanteCaracteres) {
  struct Cas {
    int repertoires;
    std::vector<int> lignesParMessage;
  };
  // "Dossier 01 : 1 titres.\r\n" is 24 characters: the eleventh line takes a
  // chunk past 250.
  const Cas cas[] = {
      {3, {3}},
      {12, {11, 1}},
      {22, {11, 11, 0}},  // the last line closed its chunk: an empty message ends the reply
      {0, {0}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.repertoires);
    fixtures::DossierTemp d{"liste"};
    std::filesystem::create_directories(d.Chemin() / "data");
    for (int i = 1; i <= c.repertoires; ++i) {
      std::string nom = std::string("Dossier ") + (i < 10 ? "0" : "") + std::to_string(i);
      fixtures::EcritMp3(d.Chemin() / "data" / nom / "titre.mp3", fixtures::Mp3Simple("T", "A", "B", 10));
    }
    sim::Simulateur s(d.Chemin(), 1);
    s.Execute("start");
    s.Execute("wait 6");
    s.Execute("say Bob $liste");
    s.Execute("wait 10");
    std::vector<std::string> messages = Evenements(s, "PM Bob ");
    ASSERT_EQ(messages.size(), c.lignesParMessage.size());
    int premier = 1;
    for (size_t m = 0; m < messages.size(); ++m) {
      std::string attendu;
      for (int k = 0; k < c.lignesParMessage[m]; ++k, ++premier) {
        attendu += std::string("Dossier ") + (premier < 10 ? "0" : "") + std::to_string(premier) + " : 1 titres.\\r\\n";
      }
      EXPECT_EQ(messages[m], attendu);
    }
    // Two seconds between chunks, plus the quarter second each post takes.
    if (messages.size() > 1) {
      double t1 = Temps(s, "PM Bob " + messages[0]), t2 = Temps(s, "PM Bob " + messages[1]);
      EXPECT_DOUBLE_EQ(t2 - t1, 2.25);
    }
  }
}

// The test library and ten more directories of one title each, so that
// $liste answers in several chunks.
void BibliothequeAvecListeLongue(const std::filesystem::path& dossier) {
  fixtures::CreeBibliothequeTest(dossier);
  for (int i = 1; i <= 10; ++i) {
    std::string nom = std::string("Dossier ") + (i < 10 ? "0" : "") + std::to_string(i);
    fixtures::EcritMp3(dossier / "data" / nom / "titre.mp3", fixtures::Mp3Simple("T", "A", "B", 10));
  }
}

// The bot posts once every 4 s: announcements of several rows (the bot's own
// cycle), or its answer to Bob's command (a single line, or a listing in
// chunks two seconds apart). Alice types the same command once a cycle,
// 0.13 s later each time, so her lines fall in every window around the
// posts; Bob's lines are all the same too. Every line is answered once,
// whether or not the client drops its oldest lines meanwhile. Once lines are
// dropped the poll has only their text to find its place: Zoe's chatter
// keeps the chat from being one pattern repeated, which no text can place.
TEST_F(ChatTest, ChaqueLigneAutourDesEnvoisDuBotTraiteeUneFois) {
  struct Cas {
    const char* quoi;
    std::vector<std::string> avant;  // directives before the cycles
    std::string bob;                 // Bob's line at the start of each cycle, if any
    std::string reponseBob;          // in the transcript line of each answer to Bob
  };
  const Cas cas[] = {
      {"announcements of a range", {"title-length 3", "say Bob $C1-30"}, "", ""},
      {"announcements of the automatic mode", {"title-length 3", "say Bob $AUTO"}, "", ""},
      {"single lines", {}, "$zz", "(st) Bob ! La commande $zz est incorrecte ! (st)"},
      {"a listing in chunks", {}, "$liste", "] PM Bob Ann"},
  };
  constexpr int kCycles = 30, kCycleMs = 4000, kDeriveMs = 130;
  BibliothequeAvecListeLongue(dossier.Chemin());
  for (const Cas& c : cas) {
    for (bool rogne : {false, true}) {
      SCOPED_TRACE(std::string(c.quoi) + (rogne ? ", the client dropping its oldest lines" : ""));
      Demarre();
      if (rogne) sim->Salle().LignesMax = 32;
      for (const std::string& d : c.avant) sim->Execute(d);
      std::multimap<int, std::string> lignes;  // ms from now
      for (int k = 0; k < kCycles; ++k) {
        lignes.emplace(k * (kCycleMs + kDeriveMs) + 1000, "say Alice $att");
        if (!c.bob.empty()) lignes.emplace(k * kCycleMs, "say Bob " + c.bob);
        if (rogne) lignes.emplace(k * kCycleMs + 2000, "say Zoe bonjour " + std::to_string(k));
      }
      int maintenant = 0;
      for (const auto& [quand, directive] : lignes) {
        if (quand > maintenant) sim->Execute("wait " + std::to_string((quand - maintenant) / 1000.0));
        maintenant = quand;
        sim->Execute(directive);
      }
      sim->Execute("wait 10");
      EXPECT_EQ(Evenements(*sim, "PM Alice ").size(), static_cast<size_t>(kCycles));
      if (!c.bob.empty()) {
        size_t r = 0;
        for (const std::string& l : sim->Transcript()) r += l.find(c.reponseBob) != std::string::npos;
        EXPECT_EQ(r, static_cast<size_t>(kCycles));
      }
    }
  }
}

}  // namespace
}  // namespace melo
