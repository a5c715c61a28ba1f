/*
 * Plays a title on Windows through MCI string commands, all sent to the device alias "melo" and
 * answered by a hidden message-only window. Play opens the file, applies the volume, reads its
 * length and starts it with a notify, then arms a watchdog timer. The title ends on whichever
 * comes first while playing: MCI's notify or the timer. Either way Termine closes the device, sets
 * kTermine and calls FinDeFlux.
 */
#include "playback/win32/LecteurMci.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cwchar>
#include <string_view>

#include "library/FormatsAudio.h"
#include "support/Texte.h"
#include "support/win32/TexteWin32.h"

namespace melo {
namespace {

constexpr wchar_t kClasse[] = L"MeloramaLecteurMci";
constexpr UINT_PTR kChien = 1;

LRESULT CALLBACK ProcedureLecteur(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The player pointer is set only after the window exists, so messages arriving before then get
  // null and go to DefWindowProcW.
  auto* l = reinterpret_cast<LecteurMci*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (msg == MM_MCINOTIFY && l) {
    // Aborted and superseded notifies come from our own stop or close.
    if (wp == MCI_NOTIFY_SUCCESSFUL || wp == MCI_NOTIFY_FAILURE) l->Notification(wp == MCI_NOTIFY_SUCCESSFUL);
    return 0;
  }
  if (msg == WM_TIMER && wp == kChien && l) {
    l->Chien();
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

HWND CreeFenetre(LecteurMci* l) {
  // The class is registered once per process; if that fails, every later window creation returns
  // null as well.
  static const ATOM classe = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = ProcedureLecteur;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = kClasse;
    return RegisterClassW(&c);
  }();
  if (!classe) return nullptr;
  // HWND_MESSAGE makes a window that is never shown and exists only to receive the notifies and
  // the timer.
  HWND h = CreateWindowExW(0, kClasse, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (h) SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(l));
  return h;
}

HWND F(void* h) { return static_cast<HWND>(h); }

// The device type the format table gives for the file's name (MCI is not
// asked to read the file first).
std::wstring TypeMci(const std::string& chemin) {
  const std::string_view type = Format(GenreDe("", chemin)).typeMci;
  return std::wstring(type.begin(), type.end());
}

std::wstring TexteErreur(long code) {
  wchar_t t[256] = L"";
  if (!mciGetErrorStringW(static_cast<DWORD>(code), t, 256)) std::swprintf(t, 256, L"MCI error %ld", code);
  return t;
}

}  // namespace

LecteurMci::LecteurMci(int margeMs, int sansDureeMs)
    : margeMs_(margeMs), sansDureeMs_(sansDureeMs), fenetre_(CreeFenetre(this)) {}

LecteurMci::~LecteurMci() {
  Ferme();
  if (fenetre_) DestroyWindow(F(fenetre_));
}

long LecteurMci::Envoie(const std::wstring& commande, std::wstring* reponse) const {
  wchar_t tampon[128] = L"";
  // Replies longer than the 128-character buffer are cut. The window handle lets "notify" commands
  // post MM_MCINOTIFY to it.
  MCIERROR e = mciSendStringW(commande.c_str(), tampon, 128, F(fenetre_));
  if (reponse) *reponse = tampon;
  return static_cast<long>(e);
}

void LecteurMci::Ferme() {
  // The watchdog stops with the device, so a closed title's deadline cannot end the next one.
  if (fenetre_) KillTimer(F(fenetre_), kChien);
  if (ouvert_) Envoie(L"close melo");
  ouvert_ = false;
}

void LecteurMci::FixeURL(const std::string& chemin) {
  Ferme();
  url_ = chemin;
  // kTransition marks a URL that is set but not playing. A failed auto-start is swallowed and
  // leaves the state at 0.
  etat_ = chemin.empty() ? 0 : kTransition;
  if (!chemin.empty() && autoStart_) {
    try {
      Play();
    } catch (const ErreurLecteur&) {
      etat_ = 0;
    }
  }
}

void LecteurMci::FixeVolume(int v) {
  // For example, 150 is clamped to 100 and sent as 1000.
  volume_ = v < 0 ? 0 : v > 100 ? 100 : v;
  // mpegvideo takes 0 to 1000; the sequencer has no volume and refuses it.
  if (ouvert_) Envoie(L"setaudio melo volume to " + std::to_wstring(volume_ * 10));
}

void LecteurMci::Play() {
  Ferme();
  if (url_.empty()) throw ErreurLecteur("no URL");
  const std::wstring type = TypeMci(url_);
  const std::wstring chemin = texte::LargeNatif(url_);
  // A quote would end the quoted path early inside the command string.
  if (chemin.find(L'"') != std::wstring::npos) throw ErreurLecteur("bad file name");
  long e = Envoie(L"open \"" + chemin + L"\" type " + type + L" alias melo");
  if (e != 0) {
    etat_ = 0;
    throw ErreurLecteur(texte::Natif(TexteErreur(e)));
  }
  ouvert_ = true;
  Envoie(L"set melo time format milliseconds");
  FixeVolume(volume_);
  std::wstring longueur;
  Envoie(L"status melo length", &longueur);
  // wcstol gives 0 for an empty or non-numeric reply, which selects the sansDureeMs_ timeout
  // below.
  const long ms = std::wcstol(longueur.c_str(), nullptr, 10);
  e = Envoie(L"play melo notify");
  if (e != 0) {
    Ferme();
    etat_ = 0;
    throw ErreurLecteur(texte::Natif(TexteErreur(e)));
  }
  etat_ = kEnLecture;
  // For example, a length of 180000 with a 2000 margin arms the timer for 182000 ms.
  SetTimer(F(fenetre_), kChien, static_cast<UINT>(ms > 0 ? ms + margeMs_ : sansDureeMs_), nullptr);
}

void LecteurMci::Stop() {
  Ferme();
  // An unset player stays at 0 rather than becoming stopped.
  if (etat_ != 0) etat_ = kArrete;
}

void LecteurMci::Termine() {
  Ferme();
  etat_ = kTermine;
  if (FinDeFlux) FinDeFlux();
}

void LecteurMci::Notification(bool) {
  // Termine leaves kEnLecture, so whichever of notify and watchdog comes second is ignored.
  if (etat_ == kEnLecture) Termine();
}

void LecteurMci::Chien() {
  if (etat_ == kEnLecture) Termine();
}

std::string LecteurMci::PositionCourante() const {
  if (etat_ != kEnLecture) return "";
  std::wstring r;
  if (Envoie(L"status melo position", &r) != 0) return "";
  const long s = std::wcstol(r.c_str(), nullptr, 10) / 1000;
  char b[16];
  // Minutes wrap at 100. For example, 6125 s gives 102 minutes, shown as "02:05".
  std::snprintf(b, sizeof b, "%02ld:%02ld", s / 60 % 100, s % 60);
  return b;
}

int LecteurMci::EtatLecture() const {
  if (etat_ != kEnLecture) return etat_;
  std::wstring mode;
  if (Envoie(L"status melo mode", &mode) != 0) return etat_;
  if (mode == L"paused") return kPause;
  if (mode == L"not ready" || mode == L"seeking" || mode == L"open") return kTransition;
  return etat_;  // "playing", and "stopped" until the notify or the watchdog ends it
}

}  // namespace melo
