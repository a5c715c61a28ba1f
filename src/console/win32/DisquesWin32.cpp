#include "console/win32/DisquesWin32.h"

#include <windows.h>

#include <cwchar>
#include <iterator>

#include "support/win32/TexteWin32.h"

namespace melo {
namespace {

// A drive with no medium must fail quietly, not ask the user to insert one.
class SansBoiteSysteme {
 public:
  SansBoiteSysteme() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &avant_); }
  ~SansBoiteSysteme() { SetThreadErrorMode(avant_, nullptr); }
  SansBoiteSysteme(const SansBoiteSysteme&) = delete;
  SansBoiteSysteme& operator=(const SansBoiteSysteme&) = delete;

 private:
  DWORD avant_ = 0;
};

}  // namespace

std::vector<std::string> DisquesWin32::Lecteurs() {
  std::vector<std::string> lecteurs;
  wchar_t noms[27 * 4 + 1] = {};
  const DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(noms) - 1), noms);
  if (n == 0 || n >= std::size(noms)) return lecteurs;
  for (const wchar_t* p = noms; *p != L'\0'; p += wcslen(p) + 1) lecteurs.push_back(texte::Natif(p));
  return lecteurs;
}

bool DisquesWin32::Lisible(const std::string& dossier) {
  std::wstring d = texte::LargeNatif(dossier);
  if (d.empty()) return false;
  // A drive with no medium fails here (not ready).
  SansBoiteSysteme sans;
  const DWORD attributs = GetFileAttributesW(d.c_str());
  if (attributs == INVALID_FILE_ATTRIBUTES || (attributs & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  if (d.back() != L'\\' && d.back() != L'/') d += L'\\';
  WIN32_FIND_DATAW trouve;
  HANDLE h = FindFirstFileW((d + L"*").c_str(), &trouve);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty drive
  FindClose(h);
  return true;
}

}  // namespace melo
