// Ending the other copies on Windows: copies of a small program started under
// a unique file name, so that no other process can be touched.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/GestionInstance.h"

namespace melo {
namespace {

namespace fs = std::filesystem;

class CopiesWin32 : public ::testing::Test {
 protected:
  fs::path dir_;
  std::wstring nom_;
  std::vector<HANDLE> lances_;

  void SetUp() override {
    std::random_device alea;
    nom_ = L"dormeur_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(alea() % 1000000);
    dir_ = fs::temp_directory_path() / (L"melo_instances_" + nom_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (HANDLE h : lances_) {
      TerminateProcess(h, 1);
      WaitForSingleObject(h, 5000);
      CloseHandle(h);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Copie(const std::wstring& nom) {
    fs::path p = dir_ / (nom + L".exe");
    fs::copy_file(MELO_DORMEUR, p, fs::copy_options::overwrite_existing);
    return p;
  }

  HANDLE Lance(const fs::path& exe, const std::wstring& arg = L"") {
    std::wstring ligne = L"\"" + exe.wstring() + L"\"" + (arg.empty() ? L"" : L" " + arg);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.wstring().c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      return nullptr;
    CloseHandle(pi.hThread);
    WaitForInputIdle(pi.hProcess, 2000);
    lances_.push_back(pi.hProcess);
    return pi.hProcess;
  }

  // Runs `exe --termine` to its end; its exit code is the count of copies.
  DWORD Termine(const fs::path& exe) {
    HANDLE h = Lance(exe, L"--termine");
    if (!h || WaitForSingleObject(h, 20000) != WAIT_OBJECT_0) return 999;
    DWORD code = 999;
    GetExitCodeProcess(h, &code);
    return code;
  }

  static bool Fini(HANDLE h) { return WaitForSingleObject(h, 5000) == WAIT_OBJECT_0; }
  static bool EnVie(HANDLE h) { return WaitForSingleObject(h, 0) == WAIT_TIMEOUT; }
};

TEST(GestionInstanceWin32, ProcessusCourant) {
  GestionInstance g;
  const std::string nom = g.NomExecutable(0);
  EXPECT_EQ(g.PidCourant, GetCurrentProcessId());
  EXPECT_EQ(nom, "test_support.exe");
  g.ListeInstances("TEST_SUPPORT.EXE");  // Windows names: case does not count
  EXPECT_EQ(g.NbInstances, 1);
  g.ListeInstances("test_support.ex");  // a prefix is not the name
  EXPECT_EQ(g.NbInstances, 0);
  EXPECT_FALSE(g.TermineProcessus(g.PidCourant));
}

TEST_F(CopiesWin32, UneCopieTermineLaPremiereEtEpargneLesAutresNoms) {
  const fs::path a = Copie(nom_);
  HANDLE premiere = Lance(a);
  HANDLE autreNom = Lance(Copie(nom_ + L"x"));  // begins with the name
  ASSERT_TRUE(premiere && autreNom);
  EXPECT_EQ(Termine(a), 2u);  // the first copy and itself
  EXPECT_TRUE(Fini(premiere));
  EXPECT_TRUE(EnVie(autreNom));
  EXPECT_EQ(Termine(a), 1u);  // alone now: nothing to end
  EXPECT_TRUE(EnVie(autreNom));
}

}  // namespace
}  // namespace melo
#endif
