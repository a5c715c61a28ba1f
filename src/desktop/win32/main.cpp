// melorama.exe [--dir DIR] [--demo] [--script FILE] [--journal FILE|-] [--captures DIR]
// The desktop program on Windows: native dialogs over the host layer; with
// --demo the demonstration room melorama-salle.exe beside it.
#include "desktop/win32/BureauWin32.h"

#include <commctrl.h>
#include <shellapi.h>

#include <sstream>
#include <vector>

#include "desktop/win32/FilMoteurWin32.h"
#include "host/Options.h"
#include "host/ScriptHote.h"
#include "roomlink/win32/SystemeFenetresWin32.h"
#include "support/Console.h"
#include "support/Texte.h"
#include "support/win32/TexteWin32.h"

namespace {

// On the console it was started from, or in a box when it has none.
void Dit(const std::string& utf8, UINT icone) {
  // A console, pipe or file on stderr takes the raw UTF-8; a GUI start without one gives
  // FILE_TYPE_UNKNOWN and falls through to the box.
  HANDLE e = GetStdHandle(STD_ERROR_HANDLE);
  if (e && e != INVALID_HANDLE_VALUE && GetFileType(e) != FILE_TYPE_UNKNOWN) {
    DWORD n = 0;
    WriteFile(e, utf8.data(), static_cast<DWORD>(utf8.size()), &n, nullptr);
    return;
  }
  MessageBoxW(nullptr, melo::texte::LargeNatif(utf8).c_str(), L"Melorama", MB_OK | icone);
}

// A folder that cannot be written loses the settings silently: say it.
bool DossierInscriptible(const std::filesystem::path& dossier) {
  // FILE_FLAG_DELETE_ON_CLOSE removes the probe at CloseHandle, so only the right to create a file
  // is tested and nothing stays behind.
  HANDLE h = CreateFileW((dossier / L"melorama-essai.tmp").wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  melo::SortieEnOctets();
  int n = 0;
  // Arguments come from the wide command line as UTF-8; args owns the strings, so the argv
  // pointers stay valid for LitOptions.
  LPWSTR* largs = CommandLineToArgvW(GetCommandLineW(), &n);
  std::vector<std::string> args;
  for (int i = 0; i < n; ++i) args.push_back(melo::texte::Natif(largs[i]));
  LocalFree(largs);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  melo::hote::Options o;
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // The executable's folder is the default; LitOptions may replace it from --dir.
  o.dossier = std::filesystem::path(exe).parent_path();
  const std::string erreur = melo::hote::LitOptions(static_cast<int>(argv.size()), argv.data(), o);
  if (!erreur.empty() || o.aide) {
    // Example: with --help, erreur is empty, so the usage shows with an information icon and
    // status 0; a bad option prefixes "melorama: " and the error, and returns 2.
    Dit((erreur.empty() ? "" : "melorama: " + erreur + "\n") + melo::hote::kUsage, erreur.empty() ? MB_ICONINFORMATION : MB_ICONERROR);
    return erreur.empty() ? 0 : 2;
  }
  melo::hote::ScriptHote script;
  if (!o.script.empty()) {
    std::ostringstream erreurs;
    if (!script.Charge(melo::CheminFs(o.script), melo::CheminFs(o.captures), erreurs)) {
      Dit(erreurs.str(), MB_ICONERROR);
      return 2;
    }
  }
  melo::hote::Journal journal;
  if (!journal.Ouvre(o.journal)) {
    Dit("melorama: cannot write the journal " + o.journal + "\n", MB_ICONERROR);
    return 2;
  }

  INITCOMMONCONTROLSEX cc{sizeof cc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&cc);
  if (!DossierInscriptible(o.dossier)) {
    const std::wstring texte =
        L"Le dossier du programme ne peut pas être modifié :\n" + o.dossier.wstring() +
        L"\n\nLes réglages, les annonces, les droits et les listes ne pourront pas y être enregistrés. "
        L"Copiez Melorama dans un dossier à vous (par exemple extrayez l'archive zip) puis relancez-le.";
    // With a script, the warning goes through Dit instead of a modal box that would hold up the
    // run.
    if (o.script.empty())
      MessageBoxW(nullptr, texte.c_str(), L"Melorama", MB_OK | MB_ICONWARNING);
    else
      Dit(melo::texte::Natif(texte) + "\n", MB_ICONWARNING);
  }

  melo::bureau::BureauWin32 bureau(o.dossier, journal, !o.script.empty());
  melo::bureau::FilMoteurWin32 fil;
  // The program's own windows are never the room, nor is the desktop.
  melo::SystemeFenetresWin32 fenetres(true);
  melo::hote::Hote hote(bureau, fil, fenetres, melo::hote::OptionsHote::De(o));
  bureau.Relie(hote);
  // A failed room start is reported, but the program goes on without it.
  if (o.demo && !bureau.DemarreSalle("Robot")) Dit("melorama: cannot start melorama-salle.exe\n", MB_ICONERROR);
  // bureau.Fenetre(f) is dereferenced, so the windows "Controle" and "ConnexMan" must exist.
  auto hwnd = [&](const char* f) { return reinterpret_cast<melo::Hwnd>(bureau.Fenetre(f)->Hwnd()); };
  hote.Lance(hwnd("Controle"), hwnd("ConnexMan"));
  melo::bureau::OperateurWin32 operateur(bureau);
  melo::bureau::SalleDistante salle(bureau);
  // The script starts only after the host is running, with the operator and the room ready to
  // drive.
  if (!o.script.empty()) script.Lance(hote, bureau, operateur, salle);
  // The windows' loop returns the process exit status.
  return bureau.Boucle();
}
