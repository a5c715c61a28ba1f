/*
 * Builds a top-level window that holds the simulated room's window and a dialog panel, and links
 * both to an optional partner process through WM_COPYDATA. The constructor registers the class and
 * stores `this` in the window's user data, so ProcedureFenetre can pass partner requests to
 * Demande. It then creates the room and the panel, whose dialog procedure passes button clicks to
 * Commande, fits the window around them and greets the partner. Room events go back to the partner
 * as kEvenement. Panel actions read the nickname and text boxes and add lines to the model as if
 * another user had typed them.
 */
#include "demo/win32/SalleDemoWin32.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "demo/win32/Ressources.h"
#include "roomlink/LignesSalle.h"
#include "support/win32/Dpi.h"
#include "support/win32/TexteWin32.h"

namespace melo {
namespace {

constexpr wchar_t kClasse[] = L"MeloramaSalleDemo";
// Base margin in pixels at 100 % scale; the constructor scales it to the window's DPI with
// dpi::Echelle.
constexpr int kMarge = 8;  // at 100 %

HWND W(void* h) { return static_cast<HWND>(h); }
// Handles are kept both as void* and as Hwnd, so each form gets its own cast.
HWND W(Hwnd h) { return reinterpret_cast<HWND>(h); }

// What the partner program and the room say (melorama.exe, desktop/win32/BureauWin32.h).
enum : ULONG_PTR { kLigne = 1, kEfface = 2, kFerme = 3, kParle = 4, kPseudo = 5, kEvenement = 100, kBonjour = 101 };

// Does nothing without a partner. dwData carries the code, and the text's bytes are sent without a
// terminator. SendMessageTimeoutW waits at most 5 seconds and stops waiting at once if the partner
// is hung, so a stuck partner cannot freeze the room; the reply is ignored.
void Dit(HWND partenaire, HWND salle, ULONG_PTR code, const std::string& texte) {
  if (!partenaire) return;
  COPYDATASTRUCT d{code, static_cast<DWORD>(texte.size()), const_cast<char*>(texte.data())};
  DWORD_PTR r = 0;
  SendMessageTimeoutW(partenaire, WM_COPYDATA, reinterpret_cast<WPARAM>(salle), reinterpret_cast<LPARAM>(&d),
                      SMTO_ABORTIFHUNG, 5000, &r);
}

LRESULT CALLBACK ProcedureFenetre(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA) {
    const auto* d = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    // User data is set right after CreateWindowExW and cleared in the destructor; outside that
    // span the request is answered TRUE but dropped. The string is built from exactly cbData
    // bytes, so it needs no terminator.
    if (auto* s = reinterpret_cast<SalleDemoWin32*>(GetWindowLongPtrW(h, GWLP_USERDATA)))
      s->Demande(d->dwData, std::string(static_cast<const char*>(d->lpData), d->cbData));
    return TRUE;
  }
  // Closing the window destroys it, and the quit message with code 0 ends Boucle's loop.
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

// WM_INITDIALOG's lParam is the `this` passed to CreateDialogParamW, kept in DWLP_USER. Only
// button clicks reach Commande, with their control id; everything else returns FALSE for default
// dialog handling.
INT_PTR CALLBACK ProcedurePanneau(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(h, DWLP_USER, lp);
    return TRUE;
  }
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    if (auto* d = reinterpret_cast<SalleDemoWin32*>(GetWindowLongPtrW(h, DWLP_USER))) d->Commande(LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

SalleDemoWin32::SalleDemoWin32(const std::string& pseudoRobot, void* partenaire)
    : modele_(boucle_, texte::Etroit(texte::LargeNatif(pseudoRobot))), partenaire_(partenaire) {
  // Members are built in declaration order, so boucle_ already exists when modele_ takes it.
  modele_.LignesMax = SalleSimulee::kLignesClient;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW c{};
  c.lpfnWndProc = ProcedureFenetre;
  c.hInstance = instance;
  c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  c.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  c.lpszClassName = kClasse;
  // Every failure here throws; wWinMain catches it and shows the message.
  if (!RegisterClassW(&c)) throw std::runtime_error("classe de fenêtre refusée");
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  HWND f = CreateWindowExW(0, kClasse, L"Salle de démonstration", style, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300,
                           nullptr, nullptr, instance, nullptr);
  if (!f) throw std::runtime_error("fenêtre refusée");
  fenetre_ = f;
  // From here on, WM_COPYDATA reaching the window is forwarded to Demande.
  SetWindowLongPtrW(f, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  modele_.Evenement = [this](const std::string& e) { Dit(W(partenaire_), W(fenetre_), kEvenement, e); };
  // The room is laid out in pixels at the window's scale; the panel, a
  // dialog, scales with its font.
  const int marge = dpi::Echelle(kMarge, dpi::DeFenetre(f));
  salle_ = std::make_unique<SalleWin32>(modele_, reinterpret_cast<Hwnd>(f), marge, marge, "Melorama : salle de démonstration",
                          "Sujet : musique à la demande, tapez $aide");
  HWND p = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_PANNEAU), f, ProcedurePanneau,
                              reinterpret_cast<LPARAM>(this));
  if (!p) throw std::runtime_error("panneau refusé");
  panneau_ = p;
  SetDlgItemTextW(p, IDC_PSEUDO, L"Bob");
  // The seconds spinner covers 1 to 600 and starts at 10.
  SendDlgItemMessageW(p, IDC_SECONDES_FLECHES, UDM_SETRANGE32, 1, 600);
  SendDlgItemMessageW(p, IDC_SECONDES_FLECHES, UDM_SETPOS32, 0, 10);

  // The room at the left, the panel beside it; the window fits them.
  RECT rs, rp;
  GetWindowRect(W(salle_->Salle()), &rs);
  GetWindowRect(p, &rp);
  // Example: margin 8, a 300-pixel-wide room and a 200-pixel-wide panel put the panel at x = 16 +
  // 300 = 316, with a client width of 24 + 300 + 200 = 524 and a height of 16 plus the taller of
  // the two. AdjustWindowRect then turns that client area into the outer size for the style.
  const int largeurSalle = rs.right - rs.left, hauteurSalle = rs.bottom - rs.top;
  SetWindowPos(p, nullptr, marge * 2 + largeurSalle, marge, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT client{0, 0, marge * 3 + largeurSalle + (rp.right - rp.left),
              marge * 2 + std::max<int>(hauteurSalle, rp.bottom - rp.top)};
  AdjustWindowRect(&client, style, FALSE);
  SetWindowPos(f, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(f, SW_SHOWNORMAL);
  UpdateWindow(f);
  // The empty greeting carries f as the sender, so the partner learns the room's window handle.
  Dit(W(partenaire_), f, kBonjour, "");
}

// kParle text is "nickname<TAB>milliseconds": "Bob\t5000" calls Parle("Bob", 5000). Text with no
// tab is ignored, and a non-numeric tail gives 0. Unknown codes are ignored.
void SalleDemoWin32::Demande(uintptr_t code, const std::string& t) {
  switch (code) {
    case kLigne: modele_.AjouteLigne(t); break;
    case kEfface: modele_.Efface(); break;
    case kFerme: modele_.Ferme(); break;
    case kPseudo: modele_.FixePseudo(t); break;
    case kParle: {
      const size_t tab = t.find('\t');
      if (tab != std::string::npos) modele_.Parle(t.substr(0, tab), std::atoll(t.c_str() + tab + 1));
      break;
    }
    default: break;
  }
}

SalleDemoWin32::~SalleDemoWin32() {
  // User data is cleared first, so requests arriving during teardown no longer reach this object.
  // The room goes before its parent window. IsWindow covers the usual case, where closing has
  // already destroyed the window.
  if (IsWindow(W(fenetre_))) SetWindowLongPtrW(W(fenetre_), GWLP_USERDATA, 0);
  salle_.reset();
  if (IsWindow(W(fenetre_))) DestroyWindow(W(fenetre_));
}

int SalleDemoWin32::Boucle() {
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    // Enter in the room's input line sends it, as in the client.
    if (m.message == WM_KEYDOWN && m.wParam == VK_RETURN && m.hwnd == W(salle_->Saisie())) {
      SendMessageW(W(salle_->Bouton(1)), BM_CLICK, 0, 0);
      continue;
    }
    // Gives the panel its keyboard navigation; messages it handles are not dispatched again.
    if (IsDialogMessageW(W(panneau_), &m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  // Holds WM_QUIT's code, 0 from PostQuitMessage.
  return static_cast<int>(m.wParam);
}

std::string SalleDemoWin32::TexteDe(int id) const {
  HWND b = GetDlgItem(W(panneau_), id);
  // The buffer is one longer for the terminator, then cut to the count actually copied.
  std::wstring w(static_cast<size_t>(GetWindowTextLengthW(b)) + 1, L'\0');
  w.resize(static_cast<size_t>(GetWindowTextW(b, w.data(), static_cast<int>(w.size()))));
  return texte::Etroit(w);
}

void SalleDemoWin32::Commande(int id) {
  // The French box picks the "fr" variants of private message and join only.
  const bool francais = IsDlgButtonChecked(W(panneau_), IDC_FRANCAIS) == BST_CHECKED;
  switch (id) {
    case IDC_DIRE: AgitCommeAutre("say"); break;
    case IDC_PRIVE: AgitCommeAutre(francais ? "pmfr" : "pm"); break;
    case IDC_REJOINT: AgitCommeAutre(francais ? "joinfr" : "join"); break;
    case IDC_BLOQUE: AgitCommeAutre("block"); break;
    case IDC_DEBLOQUE: AgitCommeAutre("unblock"); break;
    case IDC_REFUSE_AUDIO: AgitCommeAutre("refuse-audio"); break;
    case IDC_EFFACE: modele_.Efface(); break;
    case IDC_PARLE: {
      BOOL lu = FALSE;
      // Read as unsigned; lu is FALSE for empty or non-numeric text. With 10 the call is
      // Parle(nickname, 10000); it needs a nickname.
      const UINT s = GetDlgItemInt(W(panneau_), IDC_SECONDES, &lu, FALSE);
      if (lu && s > 0 && !Pseudo().empty()) modele_.Parle(Pseudo(), int64_t{s} * 1000);
      break;
    }
    default: break;
  }
}

std::string SalleDemoWin32::Pseudo() const {
  const std::string p = TexteDe(IDC_PSEUDO);
  // Trims spaces and tabs at both ends: "  Bob \t" gives "Bob", and a blank box gives "".
  const size_t debut = p.find_first_not_of(" \t"), fin = p.find_last_not_of(" \t");
  return debut == std::string::npos ? "" : p.substr(debut, fin - debut + 1);
}

void SalleDemoWin32::AgitCommeAutre(std::string_view action) {
  const std::string pseudo = Pseudo();
  // Only refuse-audio may run without a nickname.
  if (pseudo.empty() && action != "refuse-audio") return;
  if (auto ligne = LigneAction(action, pseudo, TexteDe(IDC_TEXTE), modele_.PseudoRobot())) modele_.AjouteLigne(*ligne);
  // The text box is cleared after say, pm and pmfr even when LigneAction produced no line.
  if (action == "say" || action == "pm" || action == "pmfr") SetDlgItemTextW(W(panneau_), IDC_TEXTE, L"");
}

}  // namespace melo
