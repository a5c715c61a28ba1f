// melorama-salle.exe [--pseudo PSEUDO]: the demonstration room on its own,
// for a bot running in another process.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <exception>
#include <string>

#include "demo/win32/Ressources.h"
#include "demo/win32/SalleDemoWin32.h"
#include "support/win32/TexteWin32.h"

namespace {

std::wstring Chaine(UINT id) {
  const wchar_t* t = nullptr;
  // With a zero buffer length, LoadStringW stores a read-only pointer to the resource text in t
  // and returns its length. The text is not terminated, so exactly n characters are copied; a
  // missing string gives an empty one.
  const int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&t), 0);
  return n > 0 ? std::wstring(t, static_cast<size_t>(n)) : std::wstring();
}

void Erreur(const std::wstring& texte) {
  MessageBoxW(nullptr, texte.c_str(), L"Erreur !", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int n = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &n);
  std::string pseudo = "Robot";
  bool usage = false;
  HWND partenaire = nullptr;
  for (int i = 1; i < n; ++i) {
    // A --pseudo with no value or an empty value falls to the usage branch.
    if (std::wcscmp(args[i], L"--pseudo") == 0 && i + 1 < n && args[i + 1][0] != L'\0') {
      pseudo = melo::texte::Natif(args[++i]);
    } else if (std::wcscmp(args[i], L"--partenaire") == 0 && i + 1 < n) {
      // The window of melorama.exe running a script here (a decimal handle).
      partenaire = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(args[++i], nullptr, 10)));
      // A non-numeric handle parses as 0, which IsWindow rejects.
      if (!IsWindow(partenaire)) usage = true;
    } else {
      usage = true;
    }
  }
  LocalFree(args);
  if (usage) {
    MessageBoxW(nullptr, Chaine(IDS_USAGE).c_str(), L"Salle de démonstration", MB_OK | MB_ICONINFORMATION);
    // Usage exits with 2, a construction failure with 1, and otherwise the exit status is
    // Boucle's.
    return 2;
  }
  INITCOMMONCONTROLSEX cc{sizeof cc, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  // The up-down class serves the panel's seconds spinner.
  InitCommonControlsEx(&cc);
  try {
    melo::SalleDemoWin32 demo(pseudo, partenaire);
    return demo.Boucle();
  } catch (const std::exception& e) {
    std::wstring format = Chaine(IDS_ERREUR);
    const size_t s = format.find(L"%s");
    // Only the first "%s" takes the exception text; a format without one is shown as it is.
    if (s != std::wstring::npos) format.replace(s, 2, melo::texte::LargeNatif(e.what()));
    Erreur(format);
    return 1;
  }
}
