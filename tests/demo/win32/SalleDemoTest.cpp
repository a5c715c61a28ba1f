// melorama-salle.exe started as the client is, and reached from this process
// as the bot reaches the client's room: the container under the pointer, its
// children by class, WM_SETTEXT, the button messages, WM_GETTEXT.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "demo/win32/Ressources.h"
#include "roomlink/LignesSalle.h"
#include "roomlink/win32/SystemeFenetresWin32.h"
#include "support/Texte.h"

namespace melo {
namespace {

HWND W(Hwnd h) { return reinterpret_cast<HWND>(h); }

// Waits for a condition, for at most `s` seconds: the program's own pace, not
// a measure (Wine's first window of a new prefix takes some 10 s).
template <class F>
bool Attend(F condition, int s = 10) {
  for (int i = 0; i < s * 20; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

struct Programme {
  PROCESS_INFORMATION pi{};
  HWND fenetre = nullptr;
  explicit Programme(std::wstring args) {
    std::wstring ligne = L"\"" + std::filesystem::path(MELO_SALLE).make_preferred().wstring() + L"\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    Attend([&] {
      fenetre = FindWindowW(L"MeloramaSalleDemo", nullptr);
      return fenetre != nullptr && IsWindowVisible(fenetre);
    }, 40);
  }
  ~Programme() {
    if (!pi.hProcess) return;
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 9);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
};

TEST(SalleDemo, LeRobotAtteintLaSalleDUnAutreProgrammeEtLePanneauYFaitParlerLesAutres) {
  Programme p(L"--pseudo \"Robot Zoé\"");
  ASSERT_NE(p.fenetre, nullptr) << "no demonstration room window";

  // Dropped on the room's title strip, as the operator does: the container.
  HWND conteneur = FindWindowExW(p.fenetre, nullptr, L"MeloramaSalleDeTest", nullptr);
  ASSERT_NE(conteneur, nullptr);
  // The window manager may still be placing the window: aim until it is there.
  SystemeFenetresWin32 f;
  Hwnd salle = 0;
  Attend([&] {
    RECT r;
    GetWindowRect(conteneur, &r);
    SetCursorPos((r.left + r.right) / 2, r.top + 15);
    salle = f.FenetreSousPointeur();
    return W(salle) == conteneur;
  });
  ASSERT_EQ(W(salle), conteneur);
  const Hwnd chat = f.EnfantSuivant(salle, 0, "RichEdit20W"), saisie = f.EnfantSuivant(salle, 0, "Edit");
  Hwnd boutons[9] = {};
  for (int i = 0; i < 9; ++i) boutons[i] = f.EnfantSuivant(salle, i ? boutons[i - 1] : 0, "Button");
  ASSERT_NE(chat, 0u);
  ASSERT_NE(saisie, 0u);
  ASSERT_NE(boutons[8], 0u);  // the panel's buttons are not the room's
  EXPECT_EQ(f.EnfantSuivant(salle, boutons[8], "Button"), 0u);

  // Another user says a line through the panel.
  HWND panneau = FindWindowExW(p.fenetre, nullptr, L"#32770", nullptr);
  ASSERT_NE(panneau, nullptr);
  SetDlgItemTextW(panneau, IDC_PSEUDO, L"Zoé");
  SetDlgItemTextW(panneau, IDC_TEXTE, L"$A1 à « vous » €");
  SendMessageW(GetDlgItem(panneau, IDC_DIRE), BM_CLICK, 0, 0);
  const std::string dit = *LigneAction("say", texte::A("Zoé"), texte::A("$A1 à « vous » €"), texte::A("Robot Zoé")) + "\r\n";
  EXPECT_EQ(f.LitTexte(chat, f.LongueurTexte(chat)), dit);

  // The bot posts a line as it posts in the client's room.
  f.FixeTexte(saisie, texte::A("Œuvre demandée"));
  f.BoutonEnfonce(boutons[0]);
  f.BoutonRelache(boutons[0]);
  EXPECT_EQ(f.LitTexte(chat, f.LongueurTexte(chat)), dit + texte::A("Robot Zoé  : Œuvre demandée\r\n"));
  EXPECT_EQ(f.LongueurTexte(saisie), 0);

  // Someone talks for one second: the talk buttons are busy, then free again.
  SetDlgItemInt(panneau, IDC_SECONDES, 1, FALSE);
  SendMessageW(GetDlgItem(panneau, IDC_PARLE), BM_CLICK, 0, 0);
  EXPECT_FALSE(f.EstActive(boutons[8]));
  EXPECT_TRUE(Attend([&] { return f.EstActive(boutons[7]) && f.EstActive(boutons[8]); }));

  // The bot takes the talk, and the window closes as any other.
  f.BoutonEnfonce(boutons[7]);
  f.BoutonRelache(boutons[7]);
  EXPECT_FALSE(f.EstActive(boutons[8]));
  SendMessageW(GetDlgItem(panneau, IDC_EFFACE), BM_CLICK, 0, 0);
  EXPECT_EQ(f.LongueurTexte(chat), 0);
  PostMessageW(p.fenetre, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(p.pi.hProcess, 10000), WAIT_OBJECT_0);
  DWORD statut = 99;
  GetExitCodeProcess(p.pi.hProcess, &statut);
  EXPECT_EQ(statut, 0u);
}

}  // namespace
}  // namespace melo
