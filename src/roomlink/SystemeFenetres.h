#pragma once
// The few window operations the room link relies on. Backends: the simulated
// room, the desktop demonstration room, the Windows calls of the real client.
// Texts cross this boundary in Windows-1252.
#include <cstdint>
#include <string>

namespace melo {

using Hwnd = std::uintptr_t;  // 0: no window

class SystemeFenetres {
 public:
  virtual ~SystemeFenetres() = default;
  virtual void FixeTexte(Hwnd h, const std::string& texte) = 0;  // WM_SETTEXT
  virtual long LongueurTexte(Hwnd h) = 0;                        // WM_GETTEXTLENGTH; 0 for no window
  virtual std::string LitTexte(Hwnd h, long max) = 0;            // WM_GETTEXT, at most max characters
  virtual void BoutonEnfonce(Hwnd h) = 0;                        // WM_LBUTTONDOWN
  virtual void BoutonRelache(Hwnd h) = 0;                        // WM_LBUTTONUP
  virtual bool EstActive(Hwnd h) = 0;                            // IsWindowEnabled; false for no window
  // FindWindowExA(parent, apres, classe, NULL): the next direct child of that
  // class after `apres` (0: from the first), or 0.
  virtual Hwnd EnfantSuivant(Hwnd parent, Hwnd apres, const std::string& classe) = 0;
  virtual Hwnd FenetreSousPointeur() = 0;  // WindowFromPoint(GetCursorPos())
  virtual void Dessus(Hwnd h, bool dessus) = 0;  // SetWindowPos HWND_TOPMOST / HWND_NOTOPMOST
};

}  // namespace melo
