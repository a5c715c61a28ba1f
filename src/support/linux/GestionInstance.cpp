/*
 * Finds the running copies of the program through /proc and ends them. NomDuProcessus is the one
 * filter everything shares: it keeps only processes whose real and effective user ids both match
 * the caller's, and gives the base name of their executable. NomExecutable records the caller's
 * pid in PidCourant and gives its own name. ListeInstances fills TablePids with every pid whose
 * name matches. TermineProcessus checks the same filter again right before it sends SIGKILL.
 */
#include "support/GestionInstance.h"

#include "support/Texte.h"

#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <memory>
#include <vector>

namespace melo {
namespace {

// Executable file name of a process of the same user; "" otherwise.
std::string NomDuProcessus(uint32_t pid) {
  const std::string dossier = "/proc/" + std::to_string(pid);
  std::ifstream status(dossier + "/status");
  std::string ligne;
  bool memeUtilisateur = false;
  while (std::getline(status, ligne)) {
    // rfind at position 0 only tests whether the line starts with "Uid:", and stops at the first
    // such line.
    if (ligne.rfind("Uid:", 0) != 0) continue;
    unsigned long reel = 0, effectif = 0;
    // The Uid line lists the real, effective, saved and file-system ids; only the first two are
    // read and compared. A line that does not parse leaves the process counted as another user's.
    memeUtilisateur = std::sscanf(ligne.c_str(), "Uid: %lu %lu", &reel, &effectif) == 2 && reel == getuid() &&
                      effectif == geteuid();
    break;
  }
  if (!memeUtilisateur) return "";
  char cible[PATH_MAX];
  // readlink writes no terminating zero, so one byte is kept spare and the returned length n
  // builds the string.
  ssize_t n = readlink((dossier + "/exe").c_str(), cible, sizeof cible - 1);
  if (n <= 0) return "";
  std::string chemin(cible, static_cast<size_t>(n));
  // For example "/opt/m/melorama (deleted)" becomes "/opt/m/melorama", so a copy whose file was
  // replaced still matches by name.
  const std::string efface = " (deleted)";  // the file was replaced since the start
  if (chemin.size() > efface.size() && chemin.compare(chemin.size() - efface.size(), efface.size(), efface) == 0)
    chemin.resize(chemin.size() - efface.size());
  // With no '/' at all, find_last_of gives npos and npos + 1 wraps to 0, so the whole string is
  // kept.
  return chemin.substr(chemin.find_last_of('/') + 1);
}

}  // namespace

std::string GestionInstance::NomExecutable(Fenetre) {
  PidCourant = static_cast<uint32_t>(getpid());
  std::string nom = NomDuProcessus(PidCourant);
  return nom.empty() ? GestionInstance::PasDExecutable() : texte::VersAnsi(nom);
}

void GestionInstance::ListeInstances(const std::string& nom) {
  TablePids.clear();
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (proc) {
    while (dirent* e = readdir(proc.get())) {
      char* fin = nullptr;
      unsigned long pid = std::strtoul(e->d_name, &fin, 10);
      // Entries such as "self" or "." leave fin on a non-digit and are skipped; pid 0 and values
      // too wide for uint32_t are skipped as well.
      if (*fin != '\0' || pid == 0 || pid > UINT32_MAX) continue;
      std::string exe = NomDuProcessus(static_cast<uint32_t>(pid));
      // The name goes through the same VersAnsi conversion as NomExecutable's result, so both
      // sides of the comparison are in one encoding.
      if (!exe.empty() && texte::VersAnsi(exe) == nom) TablePids.push_back(static_cast<uint32_t>(pid));
    }
  }
  NbInstances = static_cast<int>(TablePids.size());
}

bool GestionInstance::TermineProcessus(uint32_t pid) {
  // The caller's own pid is refused, and so is any value above INT_MAX, which would not fit a
  // pid_t.
  if (pid == static_cast<uint32_t>(getpid()) || pid > INT_MAX) return false;
  // Hold the process through a pidfd so that a recycled identifier cannot
  // receive the signal; check it is still one of ours once held.
  const std::string nom = NomDuProcessus(pid);
  // An empty name means the process is gone or belongs to another user.
  if (nom.empty()) return false;
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
  int fd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
  if (fd >= 0) {
    // The name is read again after the pidfd is held. If the pid was reused between the first
    // check and pidfd_open, the names differ and no signal is sent.
    bool fini = NomDuProcessus(pid) == nom && syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0) == 0;
    close(fd);
    return fini;
  }
  // Only ENOSYS, a kernel without pidfd, falls through to kill; any other failure, such as a
  // process that has already exited, returns false.
  if (errno != ENOSYS) return false;
#endif
  // The fallback signals by pid alone, with nothing holding the process between the check and the
  // kill.
  return kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

}  // namespace melo
