// Ending the other copies: run against throw-away copies of a small program
// started under a unique file name, so no other process can be touched.
// POSIX processes; Windows has GestionInstanceWin32Test.cpp.
#ifndef _WIN32
#include "support/GestionInstance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace melo {
namespace {

namespace fs = std::filesystem;

TEST(GestionInstance, ProcessusCourant) {
  GestionInstance g;
  const std::string nom = g.NomExecutable(0);
  EXPECT_EQ(g.PidCourant, static_cast<uint32_t>(getpid()));
  EXPECT_EQ(nom, fs::read_symlink("/proc/self/exe").filename().string());
  g.ListeInstances(nom);
  EXPECT_NE(std::find(g.TablePids.begin(), g.TablePids.end(), g.PidCourant), g.TablePids.end());
  EXPECT_EQ(g.NbInstances, static_cast<int>(g.TablePids.size()));
  g.ListeInstances(nom.substr(0, nom.size() - 1));  // a prefix is not the name
  EXPECT_EQ(g.NbInstances, 0);
  EXPECT_FALSE(g.TermineProcessus(g.PidCourant));
}

class Copies : public ::testing::Test {
 protected:
  fs::path dir_;
  std::string nom_;
  std::vector<pid_t> lances_;

  void SetUp() override {
    std::random_device alea;
    nom_ = "dormeur_" + std::to_string(getpid()) + "_" + std::to_string(alea() % 1000000);
    dir_ = fs::temp_directory_path() / ("melo_instances_" + nom_);
    fs::create_directories(dir_ / "ailleurs");
    // Readable by everyone: one copy may run under another user.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "ailleurs", fs::status(dir_).permissions());
  }
  void TearDown() override {
    for (pid_t p : lances_) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  fs::path Copie(const fs::path& chemin) {
    fs::copy_file(MELO_DORMEUR, chemin, fs::copy_options::overwrite_existing);
    fs::permissions(chemin, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return chemin;
  }

  // Started and running its own file (exec done) before returning.
  pid_t Lance(const fs::path& exe, const char* arg = nullptr, uid_t uid = 0) {
    std::string s = exe.string();
    char* argv[] = {s.data(), const_cast<char*>(arg), nullptr};
    pid_t pid = -1;
    if (uid != 0) {
      pid = fork();
      if (pid == 0) {
        if (setgid(uid) == 0 && setuid(uid) == 0) execv(argv[0], argv);
        _exit(127);
      }
    } else if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
      pid = -1;
    }
    if (pid > 0) {
      lances_.push_back(pid);
      AttendsExec(pid, exe);
    }
    return pid;
  }

  static bool AttendsExec(pid_t pid, const fs::path& exe) {
    const fs::path lien = "/proc/" + std::to_string(pid) + "/exe";
    for (int i = 0; i < 500; ++i) {
      std::error_code ec;
      if (fs::read_symlink(lien, ec) == exe) return true;
      siginfo_t fin{};  // ended before running it: look without reaping
      if (waitid(P_PID, static_cast<id_t>(pid), &fin, WEXITED | WNOHANG | WNOWAIT) == 0 && fin.si_pid == pid)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Runs `exe --termine` to its end; its exit status is the count of copies.
  int Termine(const fs::path& exe) {
    pid_t p = Lance(exe, "--termine");
    int st = 0;
    waitpid(p, &st, 0);
    std::erase(lances_, p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }

  // True when the process was ended by the signal; reaps it.
  bool Termine(pid_t p) {
    int st = 0;
    if (waitpid(p, &st, 0) != p) return false;
    std::erase(lances_, p);
    return WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL;
  }

  static bool EnVie(pid_t p) { return waitpid(p, nullptr, WNOHANG) == 0; }
};

TEST_F(Copies, SeuleCopieRienNEstTermine) {
  const fs::path a = Copie(dir_ / nom_);
  pid_t autre = Lance(Copie(dir_ / (nom_ + "x")));
  EXPECT_EQ(Termine(a), 1);
  EXPECT_TRUE(EnVie(autre));
}

TEST_F(Copies, TermineExactementLesCopiesDuMemeNom) {
  const fs::path a = Copie(dir_ / nom_);
  pid_t copie1 = Lance(a);
  pid_t copie2 = Lance(a);
  pid_t ailleurs = Lance(Copie(dir_ / "ailleurs" / nom_));  // same file name, other folder
  pid_t plusLong = Lance(Copie(dir_ / (nom_ + "x")));      // begins with the name
  std::string majuscules = nom_;
  majuscules[0] = 'D';
  pid_t casse = Lance(Copie(dir_ / majuscules));  // differs in letter case only

  EXPECT_EQ(Termine(a), 4);  // the three copies and itself
  EXPECT_TRUE(Termine(copie1));
  EXPECT_TRUE(Termine(copie2));
  EXPECT_TRUE(Termine(ailleurs));
  EXPECT_TRUE(EnVie(plusLong));
  EXPECT_TRUE(EnVie(casse));
}

TEST_F(Copies, AutreUtilisateurEpargne) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to start a copy under another user";
  const fs::path a = Copie(dir_ / nom_);
  pid_t autreUtilisateur = Lance(a, nullptr, 65534);
  ASSERT_GT(autreUtilisateur, 0);
  if (!AttendsExec(autreUtilisateur, a)) GTEST_SKIP() << "user 65534 cannot run the copy in " << dir_;
  pid_t memeUtilisateur = Lance(a);
  EXPECT_EQ(Termine(a), 2);
  EXPECT_TRUE(Termine(memeUtilisateur));
  EXPECT_TRUE(EnVie(autreUtilisateur));
}

}  // namespace
}  // namespace melo
#endif
