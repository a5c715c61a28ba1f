// The process helpers on Windows: a Toolhelp32 snapshot, the users compared
// by the SIDs of their tokens, TerminateProcess. No debug privilege is asked:
// only processes of the same user are ended.
#include "support/GestionInstance.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "support/Texte.h"
#include "support/win32/TexteWin32.h"

namespace melo {
namespace {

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
  e.dwSize = sizeof e;
  for (BOOL ok = Process32FirstW(snap.h, &e); ok; ok = Process32NextW(snap.h, &e)) {
    if (!f(e.th32ProcessID, texte::Trim(texte::Etroit(e.szExeFile)))) return;
  }
}

// The user of a process, as the bytes of its SID; empty when unreadable.
std::string UtilisateurDe(HANDLE process) {
  HANDLE jeton = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &jeton)) return "";
  Poignee j{jeton};
  DWORD taille = 0;
  GetTokenInformation(jeton, TokenUser, nullptr, 0, &taille);
  if (taille == 0) return "";
  std::vector<unsigned char> tampon(taille);
  if (!GetTokenInformation(jeton, TokenUser, tampon.data(), taille, &taille)) return "";
  PSID sid = reinterpret_cast<TOKEN_USER*>(tampon.data())->User.Sid;
  if (!IsValidSid(sid)) return "";
  return std::string(static_cast<const char*>(sid), GetLengthSid(sid));
}

bool MemeUtilisateur(HANDLE process) {
  const std::string moi = UtilisateurDe(GetCurrentProcess());
  return !moi.empty() && UtilisateurDe(process) == moi;
}

}  // namespace

std::string GestionInstance::NomExecutable(Fenetre fenetre) {
  DWORD pid = 0;
  if (fenetre == 0 || GetWindowThreadProcessId(reinterpret_cast<HWND>(fenetre), &pid) == 0) pid = GetCurrentProcessId();
  PidCourant = pid;
  std::string nom = PasDExecutable();
  PourChaqueProcessus([&](DWORD p, const std::string& exe) {
    if (p != pid) return true;
    nom = exe;
    return false;
  });
  return nom;
}

void GestionInstance::ListeInstances(const std::string& nom) {
  TablePids.clear();
  const std::string cherche = texte::Majuscules(nom);
  PourChaqueProcessus([&](DWORD p, const std::string& exe) {
    if (texte::Majuscules(exe) != cherche) return true;
    Poignee h{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, p)};
    if (h.h && MemeUtilisateur(h.h)) TablePids.push_back(p);
    return true;
  });
  NbInstances = static_cast<int>(TablePids.size());
}

bool GestionInstance::TermineProcessus(uint32_t pid) {
  if (pid == GetCurrentProcessId()) return false;
  Poignee h{OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)};
  if (!h.h || !MemeUtilisateur(h.h)) return false;
  return TerminateProcess(h.h, 0) != 0;
}

}  // namespace melo
