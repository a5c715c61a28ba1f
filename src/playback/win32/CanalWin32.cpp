#include "playback/win32/CanalWin32.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "support/win32/TexteWin32.h"

namespace melo {
namespace {

// Each pipe's room. The player takes its lines as they come, so a line only
// waits in our queue while the player is frozen; past this much, it is deaf.
constexpr DWORD kTamponPipe = 64 * 1024;
// How long ending the program waits for the system to have ended it.
constexpr DWORD kAttenteFinMs = 2000;

HANDLE H(void* h) { return static_cast<HANDLE>(h); }

void Ferme(void*& h) {
  if (h) CloseHandle(H(h));
  h = nullptr;
}

std::string TexteSysteme(DWORD code) {
  wchar_t* t = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&t), 0, nullptr);
  std::wstring s = n ? std::wstring(t, n) : L"error " + std::to_wstring(code);
  if (t) LocalFree(t);
  while (!s.empty() && std::wstring_view(L"\r\n .").find(s.back()) != std::wstring_view::npos) s.pop_back();
  return texte::Natif(s);
}

// One argument as the C runtime reads it back: quoted when it holds a blank
// or a quote; backslashes doubled only before a quote.
void AjouteArgument(std::wstring& ligne, const std::wstring& a) {
  ligne += L' ';
  if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    ligne += a;
    return;
  }
  ligne += L'"';
  for (auto c = a.begin();; ++c) {
    size_t barres = 0;
    for (; c != a.end() && *c == L'\\'; ++c) ++barres;
    if (c == a.end()) {
      ligne.append(barres * 2, L'\\');
      break;
    }
    ligne.append(*c == L'"' ? barres * 2 + 1 : barres, L'\\');
    ligne += *c;
  }
  ligne += L'"';
}

}  // namespace

std::wstring LigneDeCommande(const std::filesystem::path& programme, const std::vector<std::wstring>& arguments) {
  // The program's name is read up to the next quote, with no escapes; no
  // Windows file name holds one.
  std::wstring ligne = L"\"" + programme.wstring() + L"\"";
  for (const std::wstring& a : arguments) AjouteArgument(ligne, a);
  return ligne;
}

// What goes to the program's input: one overlapped write at a time, the
// lines that come meanwhile queued behind it.
struct CanalWin32::Ecriture {
  OVERLAPPED ov{};
  std::string enVol;    // handed to the system, which reads it until done
  std::string attente;  // not handed yet
  bool enCours = false;
  bool cassee = false;  // the program closed its input
  Ecriture() { ov.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
  ~Ecriture() { CloseHandle(ov.hEvent); }

  // Hands on what is queued once the last write is done.
  void Pousse(HANDLE h) {
    DWORD n = 0;
    if (enCours) {
      if (!GetOverlappedResult(h, &ov, &n, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE) return;
        cassee = true;
      }
      enCours = false;
    }
    if (cassee || attente.empty()) return;
    enVol.swap(attente);
    attente.clear();
    const HANDLE evenement = ov.hEvent;
    ov = OVERLAPPED{};
    ov.hEvent = evenement;
    if (WriteFile(h, enVol.data(), static_cast<DWORD>(enVol.size()), nullptr, &ov)) return;
    if (GetLastError() == ERROR_IO_PENDING) {
      enCours = true;
    } else {
      cassee = true;
    }
  }
};

CanalWin32::CanalWin32(std::filesystem::path programme, std::vector<std::wstring> arguments)
    : programme_(std::move(programme)), arguments_(std::move(arguments)) {}

CanalWin32::~CanalWin32() {
  Termine();
  Ferme(job_);
}

bool CanalWin32::Demarre() {
  Termine();
  erreur_.clear();
  const std::wstring chemin = programme_.wstring();
  const std::string nomProgramme = texte::Natif(chemin);
  if (chemin.find(L'"') != std::wstring::npos) {
    erreur_ = nomProgramme + ": bad program path";
    return false;
  }
  // Its input is a named pipe so that our end can be overlapped (an
  // anonymous pipe's write waits for room); the name is ours alone.
  static std::atomic<unsigned> compteur{0};
  const std::wstring nom = L"\\\\.\\pipe\\melorama-lecteur-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                           std::to_wstring(++compteur) + L"-" + std::to_wstring(GetTickCount64());
  HANDLE entree =
      CreateNamedPipeW(nom.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                       PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, kTamponPipe, kTamponPipe, 0, nullptr);
  if (entree == INVALID_HANDLE_VALUE) {
    erreur_ = "pipe: " + TexteSysteme(GetLastError());
    return false;
  }
  entree_ = entree;
  // The program's ends alone are inheritable, and only by it (the list
  // below): no other handle of the bot leaks into it, nor these into others.
  SECURITY_ATTRIBUTES herite{sizeof herite, nullptr, TRUE};
  HANDLE entreeFils = CreateFileW(nom.c_str(), GENERIC_READ, 0, &herite, OPEN_EXISTING, 0, nullptr);
  HANDLE sortie = nullptr, sortieFils = nullptr;
  if (entreeFils == INVALID_HANDLE_VALUE || !CreatePipe(&sortie, &sortieFils, nullptr, kTamponPipe) ||
      !SetHandleInformation(sortieFils, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
    erreur_ = "pipe: " + TexteSysteme(GetLastError());
    if (entreeFils != INVALID_HANDLE_VALUE) CloseHandle(entreeFils);
    if (sortieFils) CloseHandle(sortieFils);
    if (sortie) CloseHandle(sortie);
    Ferme(entree_);
    return false;
  }
  sortie_ = sortie;
  // Its errors go where ours go, when we have somewhere.
  HANDLE erreurs = nullptr;
  const HANDLE nosErreurs = GetStdHandle(STD_ERROR_HANDLE);
  const HANDLE nous = GetCurrentProcess();
  if (nosErreurs && nosErreurs != INVALID_HANDLE_VALUE &&
      !DuplicateHandle(nous, nosErreurs, nous, &erreurs, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
    erreurs = nullptr;
  }
  std::vector<HANDLE> herites{entreeFils, sortieFils};
  if (erreurs) herites.push_back(erreurs);

  SIZE_T taille = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &taille);
  std::vector<char> memoire(taille);
  auto* attributs = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(memoire.data());
  const bool initialise = InitializeProcThreadAttributeList(attributs, 1, 0, &taille);
  const bool liste = initialise && UpdateProcThreadAttribute(attributs, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                             herites.data(), herites.size() * sizeof(HANDLE), nullptr,
                                                             nullptr);
  STARTUPINFOEXW si{};
  si.StartupInfo.cb = liste ? sizeof si : sizeof si.StartupInfo;
  si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  si.StartupInfo.hStdInput = entreeFils;
  si.StartupInfo.hStdOutput = sortieFils;
  si.StartupInfo.hStdError = erreurs;
  si.lpAttributeList = liste ? attributs : nullptr;
  std::wstring ligne = LigneDeCommande(programme_, arguments_);
  PROCESS_INFORMATION pi{};
  // The path is given as the program too: nothing is searched for.
  const BOOL cree = CreateProcessW(chemin.c_str(), ligne.data(), nullptr, nullptr, TRUE,
                                   CREATE_NO_WINDOW | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT |
                                       (liste ? EXTENDED_STARTUPINFO_PRESENT : 0),
                                   nullptr, nullptr, &si.StartupInfo, &pi);
  const DWORD code = GetLastError();
  if (initialise) DeleteProcThreadAttributeList(attributs);
  for (HANDLE h : herites) CloseHandle(h);
  if (!cree) {
    erreur_ = nomProgramme + ": " + TexteSysteme(code);
    Ferme(entree_);
    Ferme(sortie_);
    return false;
  }
  // In a job that ends it with the bot, should the bot end first without
  // closing its input (killed while the player is frozen).
  if (!job_) {
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_) SetInformationJobObject(H(job_), JobObjectExtendedLimitInformation, &limites, sizeof limites);
  }
  if (job_) AssignProcessToJobObject(H(job_), pi.hProcess);
  ResumeThread(pi.hThread);
  CloseHandle(pi.hThread);
  processus_ = pi.hProcess;
  pid_ = pi.dwProcessId;
  ecriture_ = std::make_unique<Ecriture>();
  fini_ = false;
  tampon_.Vide();
  return true;
}

bool CanalWin32::Ecrit(const std::string& ligne) {
  if (!ecriture_ || fini_) return false;
  Ecriture& e = *ecriture_;
  e.Pousse(H(entree_));
  if (e.cassee || e.attente.size() + ligne.size() + 1 > kTamponPipe) return false;
  e.attente += ligne;
  e.attente += '\n';
  e.Pousse(H(entree_));
  return !e.cassee;
}

std::vector<std::string> CanalWin32::Lit() {
  std::vector<std::string> lignes;
  if (!sortie_) return lignes;
  if (ecriture_) ecriture_->Pousse(H(entree_));
  char bloc[4096];
  for (;;) {
    // Only what is there: a read of an empty pipe would wait.
    DWORD dispo = 0, lu = 0;
    if (!PeekNamedPipe(H(sortie_), nullptr, 0, nullptr, &dispo, nullptr)) {
      fini_ = true;  // it closed its output
      break;
    }
    if (dispo == 0) break;
    if (!ReadFile(H(sortie_), bloc, std::min<DWORD>(dispo, sizeof bloc), &lu, nullptr) || lu == 0) {
      fini_ = true;
      break;
    }
    for (std::string& l : tampon_.Ajoute(bloc, lu)) lignes.push_back(std::move(l));
  }
  return lignes;
}

bool CanalWin32::Vivant() {
  if (!processus_ || fini_) return false;
  if (WaitForSingleObject(H(processus_), 0) != WAIT_TIMEOUT) return false;
  DWORD dispo = 0;
  return PeekNamedPipe(H(sortie_), nullptr, 0, nullptr, &dispo, nullptr);
}

void CanalWin32::Termine() {
  if (processus_) {
    TerminateProcess(H(processus_), 1);
    WaitForSingleObject(H(processus_), kAttenteFinMs);
    Ferme(processus_);
  }
  if (ecriture_ && ecriture_->enCours) {
    // Done at once now that the program's end is closed; should the
    // system still hold the write, its buffer is left to it.
    CancelIoEx(H(entree_), &ecriture_->ov);
    if (WaitForSingleObject(ecriture_->ov.hEvent, kAttenteFinMs) != WAIT_OBJECT_0) (void)ecriture_.release();
  }
  ecriture_.reset();
  Ferme(entree_);
  Ferme(sortie_);
  pid_ = 0;
  fini_ = true;
  tampon_.Vide();
}

}  // namespace melo
