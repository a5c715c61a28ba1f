/*
 * Ends the program's other running copies, with one build for Windows and one for /proc systems.
 * TermineAutresInstances sets the order of calls: NomExecutable first, since it sets PidCourant
 * and gives the name; then ListeInstances with that name; then TermineProcessus on each listed pid
 * except PidCourant. On Windows the processes come from a Toolhelp32 snapshot, with names
 * converted to Windows-1252 and trimmed, and users are compared by the bytes of their token SIDs.
 * Elsewhere the /proc user-id filter and a pidfd-guarded SIGKILL do the same work.
 */
#include "GestionInstance.h"

#include "support/Texte.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>
#else
#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#endif

#include <memory>
#include <vector>

namespace melo {
namespace {

std::string PasDExecutable() { return texte::A("[Pas d'exécutable trouvé]"); }

#ifdef _WIN32

std::string EnAnsi(const wchar_t* w) {
  // With length -1 the input is read up to its terminator, and the returned size counts it. So n
  // is 0 on failure and 1 for an empty name, and both give "".
  int n = WideCharToMultiByte(1252, 0, w, -1, nullptr, 0, "?", nullptr);
  if (n <= 1) return "";
  std::string s(static_cast<size_t>(n), '\0');
  // Characters outside Windows-1252 become "?".
  WideCharToMultiByte(1252, 0, w, -1, s.data(), n, "?", nullptr);
  // The terminator that the conversion wrote is dropped from the string.
  s.resize(static_cast<size_t>(n - 1));
  return texte::Trim(s);
}

// Closes the handle when it goes out of scope. Both null (from OpenProcess) and
// INVALID_HANDLE_VALUE (from a failed snapshot) count as no handle.
struct Poignee {
  HANDLE h;
  ~Poignee() {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// Each process entry of a fresh snapshot; stops when `f` returns false.
template <class F>
void PourChaqueProcessus(F f) {
  Poignee snap{CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
  if (snap.h == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W e{};
  // Process32FirstW requires dwSize to be set to the structure's size before the first call.
  e.dwSize = sizeof e;
  for (BOOL ok = Process32FirstW(snap.h, &e); ok; ok = Process32NextW(snap.h, &e)) {
    // The lambda's return value decides whether the walk goes on; returning true visits every
    // process.
    if (!f(e.th32ProcessID, EnAnsi(e.szExeFile))) return;
  }
}

// The user of a process, as the bytes of its SID; empty when unreadable.
std::string UtilisateurDe(HANDLE process) {
  HANDLE jeton = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &jeton)) return "";
  Poignee j{jeton};
  DWORD taille = 0;
  // This first call is made only to learn the buffer size; it fails on purpose and leaves taille
  // set.
  GetTokenInformation(jeton, TokenUser, nullptr, 0, &taille);
  if (taille == 0) return "";
  std::vector<unsigned char> tampon(taille);
  if (!GetTokenInformation(jeton, TokenUser, tampon.data(), taille, &taille)) return "";
  PSID sid = reinterpret_cast<TOKEN_USER*>(tampon.data())->User.Sid;
  if (!IsValidSid(sid)) return "";
  // The SID is copied as raw bytes so that two users can be compared with string equality.
  return std::string(static_cast<const char*>(sid), GetLengthSid(sid));
}

#else

// Executable file name of a process of the same user; "" otherwise.
std::string NomDuProcessus(uint32_t pid) {
  const std::string dossier = "/proc/" + std::to_string(pid);
  std::ifstream status(dossier + "/status");
  std::string ligne;
  bool memeUtilisateur = false;
  while (std::getline(status, ligne)) {
    if (ligne.rfind("Uid:", 0) != 0) continue;
    unsigned long reel = 0, effectif = 0;
    memeUtilisateur = std::sscanf(ligne.c_str(), "Uid: %lu %lu", &reel, &effectif) == 2 && reel == getuid() &&
                      effectif == geteuid();
    break;
  }
  if (!memeUtilisateur) return "";
  char cible[PATH_MAX];
  ssize_t n = readlink((dossier + "/exe").c_str(), cible, sizeof cible - 1);
  if (n <= 0) return "";
  std::string chemin(cible, static_cast<size_t>(n));
  const std::string efface = " (deleted)";  // the file was replaced since the start
  if (chemin.size() > efface.size() && chemin.compare(chemin.size() - efface.size(), efface.size(), efface) == 0)
    chemin.resize(chemin.size() - efface.size());
  return chemin.substr(chemin.find_last_of('/') + 1);
}

#endif

}  // namespace

// Nothing is reported back: the return values of TermineProcessus are dropped.
void GestionInstance::TermineAutresInstances(Fenetre fenetre) {
  const std::string nom = NomExecutable(fenetre);
  ListeInstances(nom);
  // A count of 0 or 1 means no copy other than the caller's was found.
  if (NbInstances <= 1) return;
  for (uint32_t pid : TablePids) {
    // The caller's own pid is skipped here, and TermineProcessus would refuse it anyway.
    if (pid != PidCourant) TermineProcessus(pid);
  }
}

#ifdef _WIN32

std::string GestionInstance::NomExecutable(Fenetre fenetre) {
  DWORD pid = 0;
  // The pid comes from the window's owner, not from the calling process.
  GetWindowThreadProcessId(reinterpret_cast<HWND>(fenetre), &pid);
  PidCourant = pid;
  std::string nom = PasDExecutable();
  // The walk stops at the first entry with the window's pid; when none matches, the name stays the
  // PasDExecutable text.
  PourChaqueProcessus([&](DWORD p, const std::string& exe) {
    if (p != pid) return true;
    nom = exe;
    return false;
  });
  return nom;
}

void GestionInstance::ListeInstances(const std::string& nom) {
  TablePids.clear();
  // If the caller's own SID cannot be read, moi is empty and no process is listed.
  const std::string moi = UtilisateurDe(GetCurrentProcess());
  PourChaqueProcessus([&](DWORD p, const std::string& exe) {
    if (exe != nom) return true;
    // Limited query access is enough to open the token, so processes of the same user can be
    // checked without elevation.
    Poignee h{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, p)};
    if (h.h && !moi.empty() && UtilisateurDe(h.h) == moi) TablePids.push_back(p);
    return true;
  });
  NbInstances = static_cast<int>(TablePids.size());
}

bool GestionInstance::TermineProcessus(uint32_t pid) {
  // The caller's pid is compared with GetCurrentProcessId, not PidCourant, so the caller can never
  // end itself.
  if (pid == GetCurrentProcessId()) return false;
  // No debug privilege, and only a process of the same user.
  Poignee h{OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)};
  if (!h.h) return false;
  const std::string moi = UtilisateurDe(GetCurrentProcess());
  // The SID check runs on the very handle that is then terminated, so a reused pid cannot pass the
  // check and then be ended as a different process.
  if (moi.empty() || UtilisateurDe(h.h) != moi) return false;
  return TerminateProcess(h.h, 0) != 0;
}

#else

std::string GestionInstance::NomExecutable(Fenetre) {
  // The Fenetre argument is ignored here, and PidCourant is always the caller's own pid.
  PidCourant = static_cast<uint32_t>(getpid());
  std::string nom = NomDuProcessus(PidCourant);
  return nom.empty() ? PasDExecutable() : texte::VersAnsi(nom);
}

void GestionInstance::ListeInstances(const std::string& nom) {
  TablePids.clear();
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (proc) {
    while (dirent* e = readdir(proc.get())) {
      char* fin = nullptr;
      unsigned long pid = std::strtoul(e->d_name, &fin, 10);
      // Non-numeric /proc entries are skipped, as are pid 0 and values above UINT32_MAX.
      if (*fin != '\0' || pid == 0 || pid > UINT32_MAX) continue;
      std::string exe = NomDuProcessus(static_cast<uint32_t>(pid));
      // The name is compared after VersAnsi, the same form NomExecutable returns.
      if (!exe.empty() && texte::VersAnsi(exe) == nom) TablePids.push_back(static_cast<uint32_t>(pid));
    }
  }
  NbInstances = static_cast<int>(TablePids.size());
}

bool GestionInstance::TermineProcessus(uint32_t pid) {
  // A pid above INT_MAX cannot be cast to pid_t, so it is refused along with the caller's own pid.
  if (pid == static_cast<uint32_t>(getpid()) || pid > INT_MAX) return false;
  // Hold the process through a pidfd so that a recycled identifier cannot
  // receive the signal; check it is still one of ours once held.
  const std::string nom = NomDuProcessus(pid);
  if (nom.empty()) return false;
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
  int fd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
  if (fd >= 0) {
    // The executable name is checked a second time with the pidfd held, so the signal only goes to
    // the process that passed the check.
    bool fini = NomDuProcessus(pid) == nom && syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0) == 0;
    close(fd);
    return fini;
  }
  // Any failure except ENOSYS, the kernel lacking pidfd, counts as not ended.
  if (errno != ENOSYS) return false;
#endif
  return kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

#endif

}  // namespace melo
