/*
 * Converts between the engine's Windows-1252 strings, UTF-8 native paths and the UTF-16 that
 * Windows' wide calls take. Every public function goes through one of two helpers, with only the
 * code page fixed. The helpers first ask for the output length, then convert into a buffer of that
 * size.
 */
#include "support/win32/TexteWin32.h"

#include <windows.h>

namespace melo::texte {
namespace {

// A fixed page rather than CP_ACP, so texts mean the same on every system whatever its locale.
constexpr UINT kAnsi = 1252;

std::wstring VersLarge(UINT page, const std::string& s) {
  // An empty input returns at once; the explicit length below never counts a terminator.
  if (s.empty()) return L"";
  // When the size query fails, n is 0 and the result is an empty string.
  int n = MultiByteToWideChar(page, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(page, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string VersEtroit(UINT page, const std::wstring& w) {
  if (w.empty()) return "";
  // WideCharToMultiByte requires a null default character for CP_UTF8; other pages replace
  // unmappable characters with "?".
  const char* defaut = page == CP_UTF8 ? nullptr : "?";
  int n = WideCharToMultiByte(page, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, defaut, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(page, 0, w.data(), static_cast<int>(w.size()), s.data(), n, defaut, nullptr);
  return s;
}

}  // namespace

std::wstring Large(const std::string& ansi) { return VersLarge(kAnsi, ansi); }
std::string Etroit(const std::wstring& large) { return VersEtroit(kAnsi, large); }
std::wstring LargeNatif(const std::string& natif) { return VersLarge(CP_UTF8, natif); }
std::string Natif(const std::wstring& large) { return VersEtroit(CP_UTF8, large); }

}  // namespace melo::texte
