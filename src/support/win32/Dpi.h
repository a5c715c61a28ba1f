#pragma once
// The scale a window is drawn at. The per-monitor functions are looked up at
// run time: Windows before 10 (and some Wine versions) lack them.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace melo::dpi {

constexpr UINT kReference = 96;  // 100 %

// The window's DPI (GetDpiForWindow), or the screen's when the system has no
// per-window DPI or the window is null.
UINT DeFenetre(HWND h);
UINT DuSysteme();

// A length given at 100 %, at `dpi`.
inline int Echelle(int longueur, UINT dpi) { return MulDiv(longueur, static_cast<int>(dpi), kReference); }

// Where the system scales dialogs itself on a change of monitor (Windows 10
// 1703 and later), it is told not to: the dialog's own handler does it, the
// same way on every system.
void SansMiseAEchelleDuSysteme(HWND dialogue);

// The system's message font at `dpi` (SystemParametersInfoForDpi when there is one).
bool PoliceMessages(UINT dpi, LOGFONTW& police);

}  // namespace melo::dpi
