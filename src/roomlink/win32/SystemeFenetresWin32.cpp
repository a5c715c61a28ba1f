#include "roomlink/win32/SystemeFenetresWin32.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "support/win32/TexteWin32.h"

namespace melo {
namespace {

HWND W(Hwnd h) { return reinterpret_cast<HWND>(h); }
bool Existe(Hwnd h) { return h != 0 && IsWindow(W(h)); }

}  // namespace

void SystemeFenetresWin32::FixeTexte(Hwnd h, const std::string& texte) {
  if (!Existe(h)) return;
  const std::wstring w = texte::Large(texte);
  SendMessageW(W(h), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

long SystemeFenetresWin32::LongueurTexte(Hwnd h) {
  if (!Existe(h)) return 0;
  return static_cast<long>(SendMessageW(W(h), WM_GETTEXTLENGTH, 0, 0));
}

std::string SystemeFenetresWin32::LitTexte(Hwnd h, long max) {
  if (!Existe(h) || max <= 0) return "";
  std::wstring w(static_cast<size_t>(max) + 1, L' ');
  LRESULT n = SendMessageW(W(h), WM_GETTEXT, static_cast<WPARAM>(max) + 1, reinterpret_cast<LPARAM>(w.data()));
  w.resize(static_cast<size_t>(n < 0 ? 0 : n > max ? max : n));
  return texte::Etroit(w);
}

void SystemeFenetresWin32::BoutonEnfonce(Hwnd h) {
  if (Existe(h)) SendMessageW(W(h), WM_LBUTTONDOWN, MK_LBUTTON, 0);
}

void SystemeFenetresWin32::BoutonRelache(Hwnd h) {
  if (Existe(h)) SendMessageW(W(h), WM_LBUTTONUP, 0, 0);
}

bool SystemeFenetresWin32::EstActive(Hwnd h) { return Existe(h) && IsWindowEnabled(W(h)); }

Hwnd SystemeFenetresWin32::EnfantSuivant(Hwnd parent, Hwnd apres, const std::string& classe) {
  if (!Existe(parent)) return 0;
  return reinterpret_cast<Hwnd>(FindWindowExA(W(parent), W(apres), classe.c_str(), nullptr));
}

Hwnd SystemeFenetresWin32::FenetreSousPointeur() {
  POINT p{};
  if (!GetCursorPos(&p)) return 0;
  HWND h = WindowFromPoint(p);
  // The bare desktop (#32769, no top-level window) is no room.
  if (!h || h == GetDesktopWindow() || !GetAncestor(h, GA_ROOT)) return 0;
  DWORD processus = 0;
  GetWindowThreadProcessId(h, &processus);
  if (sansFenetresPropres_ && processus == GetCurrentProcessId()) return 0;
  return reinterpret_cast<Hwnd>(h);
}

void SystemeFenetresWin32::Dessus(Hwnd h, bool dessus) {
  if (Existe(h)) SetWindowPos(W(h), dessus ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace melo
