/*
 * Gives the DPI a window is drawn at and scales the message font to it. Functions only found on
 * recent systems are fetched by name from user32 once each, and every one has a system-wide
 * fallback based on DuSysteme. So the same calls work where per-monitor DPI is missing.
 */
#include "support/win32/Dpi.h"

namespace melo::dpi {
namespace {

// A user32 function of recent systems, or null.
template <class F>
F User32(const char* nom) {
  // Through void(*)(): a FARPROC holds any function type.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), nom)));
}

}  // namespace

// Without a screen DC, or when the DC reports 0, the result is kReference (96).
UINT DuSysteme() {
  HDC dc = GetDC(nullptr);
  const int d = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
  if (dc) ReleaseDC(nullptr, dc);
  return d > 0 ? static_cast<UINT>(d) : kReference;
}

UINT DeFenetre(HWND h) {
  // The static lookup runs once; a null pointer means the system has no per-window DPI.
  static const auto pourFenetre = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (h && pourFenetre)
    if (const UINT d = pourFenetre(h)) return d;
  return DuSysteme();
}

void SansMiseAEchelleDuSysteme(HWND dialogue) {
  static const auto f = User32<BOOL(WINAPI*)(HWND, int, int)>("SetDialogDpiChangeBehavior");
  // The same value serves as both the mask and the new behaviour, so every listed behaviour is
  // turned off.
  constexpr int kToutDesactive = 1;  // DDC_DISABLE_ALL
  if (f) f(dialogue, kToutDesactive, kToutDesactive);
}

bool PoliceMessages(UINT dpi, LOGFONTW& police) {
  static const auto pourDpi = User32<BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT)>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  if (pourDpi && pourDpi(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0, dpi)) {
    police = m.lfMessageFont;
    return true;
  }
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return false;
  // Given at the system's DPI.
  police = m.lfMessageFont;
  // The font height is rescaled from the system DPI. For example, -12 at 96 becomes MulDiv(-12,
  // 144, 96) = -18 at 144.
  police.lfHeight = MulDiv(police.lfHeight, static_cast<int>(dpi), static_cast<int>(DuSysteme()));
  return true;
}

}  // namespace melo::dpi
