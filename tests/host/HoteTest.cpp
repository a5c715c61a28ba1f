// The host layer without a toolkit: the bot on a thread of its own whose
// loop is the virtual clock, a front end that records what it is sent. The
// operator's gestures go in by control name; the windows' copies, the boxes
// and the journal come out.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/BoucleVirtuelle.h"
#include "app/Melorama.h"
#include "app/Profil.h"
#include "fixtures/Mp3Factice.h"
#include "host/Hote.h"
#include "host/Options.h"
#include "roomlink/SalleSimulee.h"
#include "scenario/Journal.h"

namespace melo::hote {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The engine's thread of the tests: posted calls in order, nested modal
// loops; time moves only when a test says so.
class FilTest : public FilMoteur {
 public:
  ~FilTest() override { Arrete({}); }
  void Demarre(std::function<void(BoucleEvenements&)> debut) override {
    thread_ = std::thread([this, debut] {
      debut(boucle_);
      Tourne(0);
    });
  }
  void Poste(std::function<void()> f) override {
    std::lock_guard<std::mutex> l(m_);
    file_.push_back(std::move(f));
    cv_.notify_all();
  }
  void TourneModal() override { Tourne(++profondeur_); }
  void QuitteModal() override { sortie_ = profondeur_--; }
  void ApresTic(std::function<void()> montre) override { montre_ = std::move(montre); }
  void Arrete(std::function<void()> fin) override {
    if (!thread_.joinable()) return;
    Poste([this, fin] {
      if (fin) fin();
      fini_ = true;
    });
    thread_.join();
  }
  // Lets time pass on the engine's thread: its timers tick.
  void Avance(int64_t ms) {
    Poste([this, ms] {
      boucle_.Avance(ms);
      if (montre_) montre_();
    });
  }

 private:
  void Tourne(int profondeur) {
    while (!fini_ && sortie_ != profondeur) {
      std::function<void()> f;
      {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return !file_.empty(); });
        f = std::move(file_.front());
        file_.pop_front();
      }
      try {
        f();
      } catch (const FinDuProgramme&) {
        fini_ = true;
      }
    }
    if (sortie_ == profondeur) sortie_ = -1;
  }
  BoucleVirtuelle boucle_;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> file_;
  std::function<void()> montre_;
  int profondeur_ = 0, sortie_ = -1;
  bool fini_ = false;
};

// A front end that records; its "windows' thread" is whoever calls Vide.
class AffichageTest : public Affichage {
 public:
  void Poste(std::function<void()> f) override {
    std::lock_guard<std::mutex> l(m_);
    postes_.push_back(std::move(f));
    cv_.notify_all();
  }
  void Journalise(const std::string& l) override {
    std::lock_guard<std::mutex> v(m_);
    journal.push_back(l);
  }
  [[noreturn]] void Termine(int statut) override {
    Journalise("EXIT " + std::to_string(statut));
    throw FinDuProgramme{};
  }
  void Montre(const CopieFenetre& c) override { evenements.push_back("show " + c.nom), copies[c.nom] = c; }
  void Actualise(const CopieFenetre& c) override { copies[c.nom] = c; }
  void Cache(const std::string& f) override { evenements.push_back("hide " + f); }
  Reponse Message(const std::string&, const std::string&, Icone, Boutons, std::optional<Reponse> script) override {
    return script.value_or(Reponse::Ok);
  }
  // Runs what was posted until `condition` holds (or 5 s pass).
  template <class F>
  bool Jusqua(F condition) {
    const auto fin = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > fin) return false;
      std::function<void()> f;
      {
        std::unique_lock<std::mutex> l(m_);
        if (!cv_.wait_for(l, 10ms, [this] { return !postes_.empty(); })) continue;
        f = std::move(postes_.front());
        postes_.pop_front();
      }
      f();
    }
    return true;
  }
  bool Montree(const std::string& f) const { return copies.count(f) && copies.at(f).visible; }
  std::string Valeur(const std::string& f, const std::string& c) const {
    for (const ValeurControle& v : copies.at(f).controles)
      if (NomComplet(v) == c) return v.valeur;
    return "?";
  }
  std::vector<std::string> Journal() {
    std::lock_guard<std::mutex> l(m_);
    return journal;
  }

  std::vector<std::string> evenements, journal;
  std::map<std::string, CopieFenetre> copies;

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> postes_;
};

// A script's hooks: answers given in advance, start procedures counted.
struct Crochets : CrochetsScript {
  std::vector<std::string> reponses;
  std::atomic<int> connexions = 0;
  Reponse ReponseBoite(Boutons b) override {
    std::string mot;
    if (b != Boutons::Ok && !reponses.empty()) mot = reponses.front(), reponses.erase(reponses.begin());
    return scenario::ReponseScript(b, mot);
  }
  void ChoixOuvert() override {}
  void ConnexionTerminee() override { ++connexions; }
};

struct Banc : ::testing::Test {
  fs::path dossier = fs::temp_directory_path() / ("melo-hote-" + std::to_string(::getpid()));
  BoucleVirtuelle boucleSalle;
  SalleSimulee salle{boucleSalle, "Robot"};
  AffichageTest affichage;
  FilTest fil;
  std::unique_ptr<Hote> hote;
  void SetUp() override {
    fixtures::CreeBibliothequeTest(dossier);
    // Parallel tests are other copies of this program: none is ended.
    hote = std::make_unique<Hote>(affichage, fil, salle, OptionsHote{dossier, 1, false, false});
  }
  void TearDown() override {
    hote.reset();
    fs::remove_all(dossier);
  }
};

TEST_F(Banc, LesGestesParNomConduisentDuDemarrageALaConsole) {
  Crochets script;
  hote->FixeScript(&script);
  // The first connection opens the attach form at once, modal for the engine.
  hote->Lance(0, 0);
  ASSERT_TRUE(affichage.Jusqua([&] { return affichage.Montree("ConnexMan"); }));
  EXPECT_FALSE(affichage.Montree("Principale"));
  EXPECT_FALSE(affichage.Montree("Controle"));
  EXPECT_EQ(affichage.copies["ConnexMan"].caption, "Connexion \xe0 la room");

  // Released over nothing: the form stays. Then the drag: pressed, a few
  // ticks of the form's timer over the room, released.
  hote->Geste("ConnexMan", Geste{TypeGeste::Relache, {}});
  hote->Geste("ConnexMan", Geste{TypeGeste::Appui, {}});
  fil.Avance(300);
  hote->Geste("ConnexMan", Geste{TypeGeste::Relache, {}});
  ASSERT_TRUE(affichage.Jusqua([&] { return affichage.Montree("Controle"); }));
  EXPECT_EQ(affichage.evenements, (std::vector<std::string>{"hide Principale", "show ConnexMan", "hide Controle",
                                                            "hide ConnexMan", "show Controle"}));
  EXPECT_EQ(script.connexions, 1);

  // A console gesture by name: the volume.
  hote->Geste("Controle", Geste{TypeGeste::Valeur, "ScrollVolume", {}, 70});
  ASSERT_TRUE(affichage.Jusqua([&] { return affichage.Valeur("Controle", "ScrollVolume") == "70"; }));
  EXPECT_EQ(affichage.Valeur("Controle", "ValeurVolume"), "70 %");
}

TEST_F(Banc, LesBoitesSontJournaliseesEtRepondueParLeScript) {
  Crochets script;
  script.reponses = {"no"};
  hote->FixeScript(&script);
  hote->Lance(0, 0);
  hote->Geste("ConnexMan", Geste{TypeGeste::Appui, {}});
  fil.Avance(300);
  hote->Geste("ConnexMan", Geste{TypeGeste::Relache, {}});
  ASSERT_TRUE(affichage.Jusqua([&] { return affichage.Montree("Controle"); }));
  // "Quitter": the script said no, then the default button (yes) ends it.
  hote->Geste("Controle", Geste{TypeGeste::Menu, "mnuQuitter"});
  hote->Geste("Controle", Geste{TypeGeste::Menu, "mnuQuitter"});
  ASSERT_TRUE(affichage.Jusqua([&] {
    const auto j = affichage.Journal();
    return !j.empty() && j.back().rfind("EXIT", 0) == 0;
  })) << ::testing::PrintToString(affichage.Journal()) << ::testing::PrintToString(affichage.evenements);
  std::vector<std::string> boites;
  for (const std::string& l : affichage.Journal())
    if (l.rfind("BOX", 0) == 0 || l.rfind("ANSWER", 0) == 0 || l.rfind("EXIT", 0) == 0) boites.push_back(l);
  EXPECT_EQ(boites, (std::vector<std::string>{"BOX Confirmation | Attention, vous allez refermer le Bot ! Vous confirmez ?",
                                              "ANSWER no",
                                              "BOX Confirmation | Attention, vous allez refermer le Bot ! Vous confirmez ?",
                                              "ANSWER yes", "EXIT 0"}));
}

// --demo: the library beside the executable reaches the engine through the
// host, for the session only; a script alone, or no option, gives none.
TEST(Demo, LaBibliothequeDuProgrammeSertQuandLOperateurNEnAPas) {
  const fs::path base = fs::temp_directory_path() / ("melo-hote-demo-" + std::to_string(::getpid()));
  const fs::path programme = base / "programme", operateur = base / "operateur";
  fixtures::CreeBibliothequeTest(programme / "demo");
  fs::create_directories(operateur);
  const std::string op = TexteFs(operateur);
  const auto lit = [&](std::vector<const char*> args) {
    Options o;
    o.dossier = programme;
    args.insert(args.begin(), "melorama");
    EXPECT_EQ(LitOptions(static_cast<int>(args.size()), args.data(), o), "");
    return o;
  };
  EXPECT_EQ(lit({"--dir", op.c_str()}).musiqueDemo, fs::path());
  EXPECT_EQ(lit({"--dir", op.c_str(), "--script", "s.sim"}).musiqueDemo, fs::path());
  const Options o = lit({"--dir", op.c_str(), "--demo"});
  EXPECT_EQ(o.musiqueDemo, programme / "demo" / "data");
  EXPECT_EQ(o.dossier, operateur);

  {
    BoucleVirtuelle boucleSalle;
    SalleSimulee salle{boucleSalle, "Robot"};
    AffichageTest affichage;
    FilTest fil;
    OptionsHote options = OptionsHote::De(o);
    EXPECT_EQ(options.musiqueDemo, o.musiqueDemo);
    options.graine = 1;
    options.lecteurReel = false;
    options.termineAutresCopies = false;
    Hote hote(affichage, fil, salle, options);
    hote.Lance(0, 0);
    // The library is found once attached.
    hote.Geste("ConnexMan", Geste{TypeGeste::Appui, {}});
    fil.Avance(300);
    hote.Geste("ConnexMan", Geste{TypeGeste::Relache, {}});
    ASSERT_TRUE(affichage.Jusqua([&] { return affichage.Montree("Controle"); }));
    std::atomic<bool> lu = false;
    std::string chemin, stocke;
    hote.Execute([&](Melorama& m) {
      chemin = m.biblio.CheminData;
      stocke = LitIni("Parametres", "Chemin_Data", m.FichierIni());
      lu = true;
    });
    ASSERT_TRUE(affichage.Jusqua([&] { return lu.load(); }));
    EXPECT_EQ(chemin, TexteFs(o.musiqueDemo));
    EXPECT_EQ(stocke, "");
    for (const std::string& l : affichage.Journal()) EXPECT_NE(l.rfind("BOX", 0), 0u) << l;
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace melo::hote
