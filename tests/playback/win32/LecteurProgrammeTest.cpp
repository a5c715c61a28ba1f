// The bot's side of melorama-lecteur.exe, the real program playing through
// MCI in real time: a player suspended, killed during a title or between
// titles, or missing never holds the bot (nor do the bot's writes to a
// suspended one); the title on it fails and the next one plays. And the
// command line that starts it gives its arguments back as they are.
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <functional>

#include "fixtures/BoucleReelle.h"
#include "fixtures/Mp3Factice.h"
#include "fixtures/Musique.h"
#include "playback/LecteurDistant.h"
#include "playback/win32/CanalWin32.h"
#include "support/Texte.h"
#include "support/win32/TexteWin32.h"

namespace melo::test {
namespace {

using Horloge = BoucleReelle::Horloge;

// Every thread of the process stops where it is, as a hung program.
void Suspend(DWORD pid) {
  HANDLE photo = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  ASSERT_NE(photo, INVALID_HANDLE_VALUE);
  THREADENTRY32 t{};
  t.dwSize = sizeof t;
  int suspendus = 0;
  for (BOOL ok = Thread32First(photo, &t); ok; ok = Thread32Next(photo, &t)) {
    if (t.th32OwnerProcessID != pid) continue;
    if (HANDLE h = OpenThread(THREAD_SUSPEND_RESUME, FALSE, t.th32ThreadID)) {
      if (SuspendThread(h) != static_cast<DWORD>(-1)) ++suspendus;
      CloseHandle(h);
    }
  }
  CloseHandle(photo);
  ASSERT_GT(suspendus, 0);
}

void Tue(DWORD pid) {
  HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  ASSERT_NE(h, nullptr);
  TerminateProcess(h, 9);
  WaitForSingleObject(h, 5000);
  CloseHandle(h);
}

std::filesystem::path Programme() { return std::filesystem::path(MELO_LECTEUR).make_preferred(); }

class ProgrammeWin32 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dossier_ = new fixtures::DossierTemp("lecteur_programme");
    Ecrit("court été.wav", fixtures::FichierWav(fixtures::Synthetise(fixtures::Gamme(1.5))));
    Ecrit("long.wav", fixtures::FichierWav(fixtures::Synthetise(fixtures::Gamme(8))));
    std::string bruit(20000, '\0');
    for (size_t i = 0; i < bruit.size(); ++i) bruit[i] = static_cast<char>(i * 7919 % 251);
    Ecrit("abime.mp3", bruit);
  }
  static void TearDownTestSuite() { delete dossier_; }
  static void Ecrit(const std::string& nom, const std::string& octets) {
    fixtures::EcritFichier(CheminFs(*dossier_ / nom), octets);
  }

  void Cree(const std::filesystem::path& programme = Programme()) {
    auto canal = std::make_unique<CanalWin32>(programme, std::vector<std::wstring>{});
    canal_ = canal.get();
    lecteur_ = std::make_unique<LecteurDistant>(std::move(canal), boucle_);
    lecteur_->Signale = [this](const std::string& l) { signale_.push_back(l); };
    lecteur_->FinDeFlux = [this] { ++fins_; };
    lecteur_->ErreurLecture = [this](const std::string&) { ++erreurs_; };
    lecteur_->FixeAutoStart(false);
  }
  // Under Wine, a session's first window waits some 10 s for Wine's desktop:
  // the timed part starts once the program is up.
  void CreeEtAttends() {
    Cree();
    bool pret = false;
    boucle_.Tourne(30000, [&] {
      for (const std::string& l : canal_->Lit()) pret = pret || l == "ready";
      return pret;
    });
    ASSERT_TRUE(pret);
  }
  void Joue(const std::string& nom) {
    lecteur_->FixeURL(*dossier_ / nom);
    lecteur_->Play();
  }
  bool Joue() const { return lecteur_->EtatLecture() == LecteurMedia::kEnLecture; }
  // The long title is heard.
  void Entendu() {
    Joue("long.wav");
    boucle_.Tourne(3000, [&] { return Joue(); });
    ASSERT_TRUE(Joue());
    boucle_.Tourne(500, {});
    ASSERT_TRUE(Joue());
  }
  // A title plays to its end on the player as it is now.
  void PlaysToItsEnd() {
    const int avant = fins_;
    Joue("court été.wav");
    const double s = boucle_.Tourne(6000, [&] { return fins_ > avant; });
    EXPECT_EQ(fins_, avant + 1);
    EXPECT_GT(s, 1.2);
  }

  static inline fixtures::DossierTemp* dossier_ = nullptr;
  BoucleReelle boucle_;
  CanalWin32* canal_ = nullptr;
  std::unique_ptr<LecteurDistant> lecteur_;
  std::vector<std::string> signale_;
  int fins_ = 0, erreurs_ = 0;
};

TEST(LigneDeCommande, EachArgumentComesBackAsItIs) {
  const std::vector<std::wstring> arguments = {
      L"simple", L"", L"deux mots", L"a\"b", L"\"", L"fin\\", L"dossier avec\\", L"a\\\\\"b", L"\\\\serveur\\part",
      L"été\tà", L"--soundfont", L"C:\\Program Files\\x.sf2"};
  const std::filesystem::path programme = L"C:\\Dossier été\\melorama-lecteur.exe";
  const std::wstring ligne = LigneDeCommande(programme, arguments);
  int n = 0;
  LPWSTR* lus = CommandLineToArgvW(ligne.c_str(), &n);
  ASSERT_NE(lus, nullptr);
  ASSERT_EQ(n, static_cast<int>(arguments.size()) + 1) << texte::Natif(ligne);
  EXPECT_EQ(std::wstring(lus[0]), programme.wstring());
  for (size_t i = 0; i < arguments.size(); ++i) EXPECT_EQ(std::wstring(lus[i + 1]), arguments[i]) << i;
  LocalFree(lus);
}

TEST_F(ProgrammeWin32, ASuspendedKilledOrFailingPlayerFailsItsTitleAndTheNextPlays) {
  struct Cas {
    const char* nom;
    std::function<void()> panne;  // during the long title
    double auPlus;                // seconds until the title fails
  };
  const Cas cas[] = {
      {"suspended mid-title", [&] { Suspend(canal_->Pid()); }, 2.5},
      {"killed mid-title", [&] { Tue(canal_->Pid()); }, 1.0},
  };
  CreeEtAttends();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const int avant = erreurs_;
    Entendu();
    c.panne();
    const double s = boucle_.Tourne(5000, [&] { return erreurs_ > avant; });
    EXPECT_EQ(erreurs_, avant + 1);
    EXPECT_LE(s, c.auPlus);
    EXPECT_NE(lecteur_->EtatLecture(), LecteurMedia::kEnLecture);
    PlaysToItsEnd();
  }
  EXPECT_EQ(lecteur_->Redemarrages(), 2);

  // A file MCI cannot open: the player says so, or hangs on it and is
  // replaced; either way the title fails in time.
  const int avant = erreurs_;
  Joue("abime.mp3");
  const double s = boucle_.Tourne(5000, [&] { return erreurs_ > avant; });
  EXPECT_EQ(erreurs_, avant + 1);
  EXPECT_LE(s, 2.5);
  ASSERT_FALSE(signale_.empty());
  EXPECT_NE(signale_.back().find("abime.mp3"), std::string::npos);
  PlaysToItsEnd();
  EXPECT_EQ(fins_, 3);
}

TEST_F(ProgrammeWin32, APlayerKilledBetweenTitlesIsStartedAgain) {
  CreeEtAttends();
  PlaysToItsEnd();
  Tue(canal_->Pid());
  boucle_.Tourne(200, {});
  PlaysToItsEnd();
  EXPECT_EQ(erreurs_, 0);
  EXPECT_EQ(lecteur_->Redemarrages(), 1);
}

TEST_F(ProgrammeWin32, ASuspendedPlayerNeverHoldsTheBotsWrites) {
  CreeEtAttends();
  Suspend(canal_->Pid());
  // Its pipe and our queue fill up; no write waits for it.
  const std::string ligne(4000, 'x');
  const auto debut = Horloge::now();
  int ecrites = 0;
  while (ecrites < 1000 && canal_->Ecrit(ligne)) ++ecrites;
  EXPECT_LT(ecrites, 1000);
  EXPECT_GT(ecrites, 10);
  EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(2));
  EXPECT_TRUE(canal_->Vivant());
  // Ended with a write still pending, then a fresh one plays.
  canal_->Termine();
  EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(4));
  EXPECT_FALSE(canal_->Vivant());
  PlaysToItsEnd();
}

TEST_F(ProgrammeWin32, AMissingOrNotAProgramFailsEachTitleAtOnce) {
  const std::string pasUnProgramme = *dossier_ / "melorama-lecteur.exe";
  fixtures::EcritFichier(pasUnProgramme, "MZ pas un programme");
  for (const std::filesystem::path& programme :
       {CheminFs(*dossier_ / "absent") / L"melorama-lecteur.exe", CheminFs(pasUnProgramme)}) {
    SCOPED_TRACE(programme.string());
    signale_.clear();
    Cree(programme);
    const auto debut = Horloge::now();
    EXPECT_THROW(Joue("court été.wav"), ErreurLecteur);
    EXPECT_LT(Horloge::now() - debut, std::chrono::milliseconds(500));
    ASSERT_FALSE(signale_.empty());
    EXPECT_NE(signale_.back().find(texte::Natif(programme.wstring())), std::string::npos) << signale_.back();
  }
}

}  // namespace
}  // namespace melo::test
