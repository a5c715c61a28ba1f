/*
 * The Win32 desktop shell. BureauWin32 creates a hidden popup window on the GUI thread and binds
 * itself to it through GWLP_USERDATA. That window's procedure runs closures queued by Poste,
 * presses the script's answer in message boxes on a timer, and receives WM_COPYDATA from the
 * separate demonstration room program: first its hello with its window handle, then its events,
 * which go to the journal. Named dialog windows are created on first request and forward their
 * gestures to the host. SalleDistante sends room commands to that program the same way.
 * OperateurWin32 runs each script action on the real controls through b_.Sur; only Glisse drives
 * the system pointer from the calling thread.
 */
#include "desktop/win32/BureauWin32.h"

#include <commctrl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "app/ListeFenetres.h"
#include "desktop/win32/TableControles.h"
#include "scenario/Journal.h"
#include "support/Texte.h"
#include "support/win32/Dpi.h"
#include "support/win32/TexteWin32.h"

namespace melo::bureau {
namespace {

// A private message meaning "run the queued closures"; the WM_APP range keeps it clear of system
// messages.
constexpr UINT kPoste = WM_APP + 1;
// The identifier of the timer that answers message boxes, on the hidden window.
constexpr UINT_PTR kMinuterieBoite = 1;
// With a script every box is answered after this long on screen.
constexpr UINT kDelaiReponseMs = 300;
// The class name of the hidden window.
constexpr wchar_t kClasseCachee[] = L"MeloramaBureau";
constexpr wchar_t kClasseSalle[] = L"MeloramaSalleDemo";

// Before GWLP_USERDATA is set, which includes the messages sent during CreateWindowExW, messages
// fall through to DefWindowProcW.
LRESULT CALLBACK ProcedureCachee(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* b = reinterpret_cast<BureauWin32*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  return b ? b->ProcedureCachee(msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
}

// Converts ANSI text to a wide string for the Windows API calls below.
std::wstring L(const std::string& ansi) { return texte::Large(ansi); }

void Dors(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A shared system cursor: it must never be destroyed, which is why every DestroyCursor call checks
// against it first.
HCURSOR MainStandard() { return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)); }

}  // namespace

BureauWin32::BureauWin32(std::filesystem::path dossier, hote::Journal& journal, bool script)
    : dossier_(std::move(dossier)), journal_(journal), script_(script), fil_(GetCurrentThreadId()) {
  WNDCLASSW c{};
  c.lpfnWndProc = melo::bureau::ProcedureCachee;
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = kClasseCachee;
  RegisterClassW(&c);
  // Not a message-only window: the room program finds it by its handle.
  cachee_ = CreateWindowExW(0, kClasseCachee, L"Melorama", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, c.hInstance, nullptr);
  // Linking the object only after creation is what makes the static procedure's fallback
  // necessary.
  SetWindowLongPtrW(cachee_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ChargeMain(dpi::DuSysteme());
  // The three main windows are created at once, so Controle already exists when other windows ask
  // for it as their owner.
  for (const char* nom : {"Principale", "ConnexMan", "Controle"}) Fenetre(nom);
}

BureauWin32::~BureauWin32() {
  if (main_ != MainStandard()) DestroyCursor(main_);
  if (salleProcessus_.hProcess) {
    CloseHandle(salleProcessus_.hProcess);
    CloseHandle(salleProcessus_.hThread);
  }
}

FenetreWin32* BureauWin32::Fenetre(const std::string& nom) {
  auto f = fenetres_.find(nom);
  if (f != fenetres_.end()) return f->second.get();
  // Names without a dialog id give nullptr and nothing is cached for them.
  if (!IdDialogue(nom)) return nullptr;
  // Gestures are dropped until hote_ is set. A completion is wrapped so that it runs later on this
  // thread through Poste.
  auto envoi = [this](const std::string& fenetre, Geste g, std::function<void()> fait) {
    if (!hote_) return;
    std::function<void()> retour;
    if (fait) retour = [this, fait] { Poste(fait); };
    hote_->Geste(fenetre, std::move(g), std::move(retour));
  };
  // The windows the console opens stay above it, even while it is kept above all.
  const bool principale = nom == "Principale" || nom == "ConnexMan" || nom == "Controle";
  // Each non-main window is owned by Controle; the three main windows have no owner.
  auto w = std::make_unique<FenetreWin32>(nom, envoi, principale ? nullptr : Fenetre("Controle")->Hwnd());
  if (nom == "ConnexMan") Attache(*w);
  if (nom == "Principale") Logo(*w);
  return fenetres_.emplace(nom, std::move(w)).first->second.get();
}

// The hand of the attach form: the program's own file at the size of a
// cursor at that scale, or the standard one (the system sizes it).
void BureauWin32::ChargeMain(UINT dpi) {
  // A reload happens only when the DPI changes; the side is 32 scaled by dpi::Echelle.
  if (main_ && dpi == dpiMain_) return;
  if (main_ && main_ != MainStandard()) DestroyCursor(main_);
  const int cote = dpi::Echelle(32, dpi);
  main_ = static_cast<HCURSOR>(
      LoadImageW(nullptr, (dossier_ / "H_MOVE.CUR").wstring().c_str(), IMAGE_CURSOR, cote, cote, LR_LOADFROMFILE));
  // If the file is missing or cannot be read, the standard hand is used.
  if (!main_) main_ = MainStandard();
  dpiMain_ = dpi;
}

// The drag: the form keeps the mouse from the press to the release, with the hand.
void BureauWin32::Attache(FenetreWin32& f) {
  f.Souris = [this, &f](HWND, UINT msg, WPARAM, LPARAM) {
    HWND d = f.Hwnd();
    switch (msg) {
      case WM_LBUTTONDOWN:
        ChargeMain(dpi::DeFenetre(d));  // the form may be on another monitor
        // The capture keeps mouse moves and the release coming to the form even when the pointer
        // is outside it.
        SetCapture(d);
        SetCursor(main_);
        glisse_ = true;
        f.Envoie(TypeGeste::Appui, "Label1");
        return true;
      case WM_MOUSEMOVE:
        if (GetCapture() != d) return false;
        SetCursor(main_);
        return true;
      case WM_LBUTTONUP:
        // Releasing the capture triggers WM_CAPTURECHANGED, and the drag ends there. The same path
        // ends it if another window takes the capture.
        if (GetCapture() == d) ReleaseCapture();
        return true;
      case WM_CAPTURECHANGED:
        // glisse_ ignores capture changes that did not start with a press on the form.
        if (!glisse_) return false;
        glisse_ = false;
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        f.Envoie(TypeGeste::Relache, "Label1");
        return true;
      default:
        return false;
    }
  };
}

// The start window's logo, drawn: a purple disc and two eighth notes.
void BureauWin32::Logo(FenetreWin32& f) {
  f.Dessin = [](const DRAWITEMSTRUCT& d) {
    const RECT& r = d.rcItem;
    // Every coordinate is a fraction of the smaller side t, measured from the top-left corner, so
    // the drawing stays square in any rectangle.
    const int t = std::min(r.right - r.left, r.bottom - r.top);
    HDC dc = d.hDC;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    auto x = [&](double v) { return r.left + static_cast<int>(v * t); };
    auto y = [&](double v) { return r.top + static_cast<int>(v * t); };
    // The outline is 3% of t and at least 1 pixel; t = 100 gives 3.
    HPEN crayon = CreatePen(PS_SOLID, std::max(1, t * 3 / 100), RGB(0x31, 0x0b, 0x5e));
    HBRUSH fond = CreateSolidBrush(RGB(0x6a, 0x1b, 0x9a));
    // The previous objects are put back before deletion, because GDI objects still selected into a
    // DC must not be deleted.
    HGDIOBJ p0 = SelectObject(dc, crayon), b0 = SelectObject(dc, fond);
    Ellipse(dc, x(0.04), y(0.04), x(0.96), y(0.96));
    HBRUSH note = CreateSolidBrush(RGB(0xff, 0xf5, 0xd7));
    SelectObject(dc, note);
    // NULL_PEN draws the note heads, stems and beam with no outline.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, x(0.24), y(0.59), x(0.48), y(0.77));
    Ellipse(dc, x(0.54), y(0.51), x(0.78), y(0.69));
    Rectangle(dc, x(0.45), y(0.26), x(0.495), y(0.68));
    Rectangle(dc, x(0.75), y(0.18), x(0.795), y(0.60));
    // The beam is a parallelogram joining the tops of the two stems.
    POINT barre[] = {{x(0.45), y(0.26)}, {x(0.795), y(0.18)}, {x(0.795), y(0.27)}, {x(0.45), y(0.35)}};
    Polygon(dc, barre, 4);
    SelectObject(dc, p0);
    SelectObject(dc, b0);
    DeleteObject(crayon);
    DeleteObject(fond);
    DeleteObject(note);
  };
}

int BureauWin32::Boucle() {
  MSG m;
  // GetMessageW returns 0 on WM_QUIT and -1 on error; the > 0 test stops the loop on both.
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    HWND racine = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
    // The dialogs' keys: Enter in a box, Tab between controls.
    if (racine && racine != cachee_ && IsDialogMessageW(racine, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  // After WM_QUIT, wParam holds the exit code.
  return static_cast<int>(m.wParam);
}

void BureauWin32::Poste(std::function<void()> f) {
  // The closure is queued before the message is posted, so a single kPoste may drain several
  // closures.
  poste_.Depose(std::move(f));
  PostMessageW(cachee_, kPoste, 0, 0);
}

void BureauWin32::Vide() { poste_.Vide(); }

LRESULT BureauWin32::ProcedureCachee(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kPoste:
      Vide();
      return 0;
    case WM_TIMER:
      // Only the message box timer is acted on.
      if (wp == kMinuterieBoite) PresseBoite();
      return 0;
    case WM_COPYDATA: {
      const auto* d = reinterpret_cast<const COPYDATASTRUCT*>(lp);
      // The payload is built from its byte count, without any NUL terminator.
      const std::string t(static_cast<const char*>(d->lpData), d->cbData);
      if (d->dwData == kSalleBonjour) {
        // wParam carries the room program's window. salle_ is atomic because Salle polls it from
        // the script thread.
        salle_ = reinterpret_cast<HWND>(wp);
        // Top left, clear of the attach form in the middle of the screen.
        SetWindowPos(salle_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else if (d->dwData == kSalleEvenement) {
        Journalise(scenario::LigneSalle(t));
      }
      // TRUE tells the sender that the data was taken.
      return TRUE;
    }
    default:
      return DefWindowProcW(cachee_, msg, wp, lp);
  }
}

void BureauWin32::Journalise(const std::string& ligne) { journal_.Ecrit(ligne); }

void BureauWin32::Termine(int statut) {
  // The journal and standard streams are flushed first, because TerminateProcess and _Exit run no
  // destructors.
  journal_.Ecrit(scenario::LigneFin());
  journal_.Vide();
  std::fflush(stdout);
  std::fflush(stderr);
  // The room program this one started ends with it: through its window, or
  // at once when it has none yet or does not close.
  if (salleProcessus_.hProcess) {
    if (HWND s = salle_.load()) PostMessageW(s, WM_CLOSE, 0, 0);
    // The room program gets up to 2 seconds to close before it is killed.
    if (WaitForSingleObject(salleProcessus_.hProcess, 2000) != WAIT_OBJECT_0) TerminateProcess(salleProcessus_.hProcess, 1);
  }
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(statut));
  std::_Exit(statut);
}

HWND BureauWin32::Proprietaire() {
  // Order of preference: the console, then the start window, then the attach form, whichever is
  // first visible.
  for (const char* nom : {"Controle", "Principale", "ConnexMan"}) {
    HWND h = Fenetre(nom)->Hwnd();
    if (IsWindowVisible(h)) return h;
  }
  return nullptr;
}

void BureauWin32::Montre(const hote::CopieFenetre& c) {
  FenetreWin32* f = Fenetre(c.nom);
  if (!f || !f->Hwnd()) return;
  HWND h = f->Hwnd();
  // Only a window that was hidden is placed; one already showing keeps its place.
  const bool deja = IsWindowVisible(h);
  f->Applique(c);
  if (!deja) {
    RECT r, zone;
    GetWindowRect(h, &r);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &zone, 0);
    // Centred in the work area: an area 1920 pixels wide and a window 400 pixels wide give x =
    // 760.
    int x = zone.left + (zone.right - zone.left - (r.right - r.left)) / 2;
    int y = zone.top + (zone.bottom - zone.top - (r.bottom - r.top)) / 2;
    // Some windows open at the corner of another.
    if (!c.ancre.empty())
      if (FenetreWin32* a = Fenetre(c.ancre); a && IsWindowVisible(a->Hwnd())) {
        RECT ra;
        GetWindowRect(a->Hwnd(), &ra);
        // With a visible anchor, the window opens at that window's top-left corner instead.
        x = ra.left, y = ra.top;
      }
    SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (c.modale) {
    // Every other window is disabled, and the name is kept so that Cache can enable them again.
    modale_ = c.nom;
    for (auto& [nom, w] : fenetres_)
      if (nom != c.nom) EnableWindow(w->Hwnd(), FALSE);
  }
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  // Topmost is applied after showing and bringing the window to the front.
  if (c.dessus) SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void BureauWin32::Actualise(const hote::CopieFenetre& c) {
  if (FenetreWin32* f = Fenetre(c.nom)) f->Applique(c);
}

void BureauWin32::Cache(const std::string& nom) {
  auto f = fenetres_.find(nom);
  if (f == fenetres_.end()) return;
  // Hiding the modal window enables every window again.
  if (modale_ == nom) {
    modale_.clear();
    for (auto& [n, w] : fenetres_) EnableWindow(w->Hwnd(), TRUE);
  }
  ShowWindow(f->second->Hwnd(), SW_HIDE);
  // Oublie runs only after the window is hidden.
  f->second->Oublie();
}

Reponse BureauWin32::Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons,
                             std::optional<Reponse> script) {
  // Any other button set falls back to a plain OK.
  UINT type = boutons == Boutons::OuiNon                   ? MB_YESNO
              : boutons == Boutons::OkAnnuler              ? MB_OKCANCEL
              : boutons == Boutons::OkAnnulerDefautAnnuler ? MB_OKCANCEL | MB_DEFBUTTON2
                                                           : MB_OK;
  type |= icone == Icone::Erreur ? MB_ICONERROR : icone == Icone::Question ? MB_ICONQUESTION
          : icone == Icone::Information ? MB_ICONINFORMATION : 0;
  const std::wstring t = L(titre.empty() ? std::string("Melorama") : titre);
  if (script) {
    // The script's answer becomes a button id. Any answer other than yes, no or cancel presses OK.
    boite_ = {t, *script == Reponse::Oui ? IDYES : *script == Reponse::Non ? IDNO
                 : *script == Reponse::Annuler ? IDCANCEL : IDOK};
    // The timer must be set before MessageBoxW blocks. That box's own message loop still
    // dispatches WM_TIMER to the hidden window.
    SetTimer(cachee_, kMinuterieBoite, kDelaiReponseMs, nullptr);
  }
  const int r = MessageBoxW(Proprietaire(), L(texte).c_str(), t.c_str(), type | MB_SETFOREGROUND);
  // The timer is stopped once the box returns, even if it never found the box.
  KillTimer(cachee_, kMinuterieBoite);
  return r == IDYES ? Reponse::Oui : r == IDNO ? Reponse::Non : r == IDCANCEL ? Reponse::Annuler : Reponse::Ok;
}

// The script's button, pressed in the box of this thread that has its title.
void BureauWin32::PresseBoite() {
  struct Cherche {
    const std::wstring* titre;
    HWND boite = nullptr;
  } c{&boite_.titre};
  // "#32770" is the system dialog class used by message boxes. A box matches when it is visible
  // and its title equals the expected one, and the search stops there.
  EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM lp) -> BOOL {
    auto* c = reinterpret_cast<Cherche*>(lp);
    wchar_t classe[16] = {};
    GetClassNameW(h, classe, 16);
    if (std::wcscmp(classe, L"#32770") == 0 && IsWindowVisible(h) && TexteFenetre(h) == *c->titre) {
      c->boite = h;
      return FALSE;
    }
    return TRUE;
  }, reinterpret_cast<LPARAM>(&c));
  // Box not found yet: the timer keeps running and tries again every 300 ms.
  if (!c.boite) return;
  KillTimer(cachee_, kMinuterieBoite);
  // The message is posted rather than sent, so this timer handler returns before the box reacts to
  // the button.
  PostMessageW(c.boite, WM_COMMAND, MAKEWPARAM(boite_.bouton, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(c.boite, boite_.bouton)));
}

// --- The demonstration room, another program ---

bool BureauWin32::DemarreSalle(const std::string& pseudo) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // The room program is expected to sit beside this executable.
  const std::filesystem::path salle = std::filesystem::path(exe).parent_path() / L"melorama-salle.exe";
  // The hidden window's handle is passed as a decimal number; the room program sends its messages
  // back to that window.
  std::wstring ligne = L"\"" + salle.wstring() + L"\" --pseudo \"" + texte::LargeNatif(pseudo) + L"\" --partenaire " +
                       std::to_wstring(reinterpret_cast<uintptr_t>(cachee_));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // The process and thread handles stored here are closed in the destructor.
  return CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &salleProcessus_);
}

HWND BureauWin32::Salle(int attenteMs) {
  // Polls every 50 ms. With 0 there is no wait; with 120 there are at most three sleeps.
  for (int t = 0; !salle_.load() && t < attenteMs; t += 50) Dors(50);
  return salle_.load();
}

void SalleDistante::Envoie(CanalSalle code, const std::string& texte) {
  // Waits up to 20 s for the room's hello; if it never comes, the command is dropped.
  HWND s = b_.Salle(20000);
  if (!s) return;
  // dwData carries the channel code. The text goes without a terminator, with its size given.
  COPYDATASTRUCT d{code, static_cast<DWORD>(texte.size()), const_cast<char*>(texte.data())};
  DWORD_PTR r = 0;
  // Waits at most 10 s and gives up at once on a hung window; the reply is not used.
  SendMessageTimeoutW(s, WM_COPYDATA, reinterpret_cast<WPARAM>(b_.Cachee()), reinterpret_cast<LPARAM>(&d),
                      SMTO_ABORTIFHUNG, 10000, &r);
}

void SalleDistante::FixePseudoRobot(const std::string& pseudo) {
  pseudo_ = pseudo;
  Envoie(kSallePseudo, pseudo);
}
void SalleDistante::AjouteLigne(const std::string& ligne) { Envoie(kSalleLigne, ligne); }
void SalleDistante::Efface() { Envoie(kSalleEfface, ""); }
void SalleDistante::Ferme() { Envoie(kSalleFerme, ""); }
void SalleDistante::Parle(const std::string& pseudo, int64_t ms) {
  // Nickname and duration are joined by a tab, as in "Bob\t5000".
  Envoie(kSalleParle, pseudo + "\t" + std::to_string(ms));
}

// --- The script's hands and eyes, in the real controls ---

HWND OperateurWin32::Dialogue(const std::string& fenetre) {
  FenetreWin32* f = b_.Fenetre(fenetre);
  return f ? f->Hwnd() : nullptr;
}

HWND OperateurWin32::Ctl(const std::string& fenetre, const std::string& controle) {
  FenetreWin32* f = b_.Fenetre(fenetre);
  return f ? f->Controle(controle) : nullptr;
}

bool OperateurWin32::Visible(const std::string& fenetre) {
  return b_.Sur([&] {
    // "SalleDemo" is the other program's window, checked without any wait.
    if (fenetre == "SalleDemo") return b_.Salle(0) && IsWindowVisible(b_.Salle(0));
    HWND h = Dialogue(fenetre);
    return h && IsWindowVisible(h);
  });
}

bool OperateurWin32::ControleVisible(const std::string& fenetre, const std::string& controle) {
  return b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    return h && IsWindowVisible(h);
  });
}

bool OperateurWin32::ControleActif(const std::string& fenetre, const std::string& controle) {
  return b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    return h && IsWindowEnabled(h);
  });
}

void OperateurWin32::Clique(const std::string& fenetre, const std::string& controle) {
  b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    if (!h) return;
    wchar_t classe[32] = {};
    GetClassNameW(h, classe, 32);
    // Class names are compared without regard to case. Buttons get BM_CLICK, which yields a real
    // click notification.
    if (_wcsicmp(classe, L"Button") == 0) {
      SendMessageW(h, BM_CLICK, 0, 0);
      return;
    }
    // A label or a box: the press and release of the mouse over it.
    if (_wcsicmp(classe, L"Edit") == 0) SetFocus(h);
    // Client point (2, 2), just inside the top-left corner.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  });
}

void OperateurWin32::Menu(const std::string& fenetre, const std::string& controle) {
  b_.Sur([&] {
    FenetreWin32* f = b_.Fenetre(fenetre);
    const LienControle* l = f ? f->LienDe(controle) : nullptr;
    // Menu entries become WM_COMMAND messages with the entry's id, as a menu choice sends them.
    if (l) SendMessageW(f->Hwnd(), WM_COMMAND, MAKEWPARAM(l->id, 0), 0);
  });
}

void OperateurWin32::Tape(const std::string& fenetre, const std::string& controle, const std::string& texte) {
  b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    if (!h) return;
    SetFocus(h);
    // Over what the box holds, one key at a time.
    SendMessageW(h, EM_SETSEL, 0, -1);
    const std::wstring w = texte::LargeNatif(texte);
    if (w.empty()) SendMessageW(h, WM_CHAR, VK_BACK, 0);
    for (wchar_t c : w) SendMessageW(h, WM_CHAR, c, 1);
  });
}

void OperateurWin32::Entree(const std::string& fenetre, const std::string& controle) {
  b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    if (!h) return;
    SetFocus(h);
    // The key as the dialog manager gets it from the message loop.
    // The message time is the tick count's low bits, handed back as a LONG.
    MSG m{h, WM_KEYDOWN, VK_RETURN, 1, static_cast<DWORD>(GetMessageTime()), {}};
    IsDialogMessageW(Dialogue(fenetre), &m);
  });
}

bool OperateurWin32::Ligne(const std::string& fenetre, const std::string& controle, int n, bool deux) {
  return b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    // A missing list or an n outside 1 to the count gives false.
    if (!h || n < 1 || n > SendMessageW(h, LB_GETCOUNT, 0, 0)) return false;
    const auto i = static_cast<WPARAM>(n - 1);
    // Scrolling to the row keeps its rectangle inside the client area.
    SendMessageW(h, LB_SETTOPINDEX, i, 0);
    RECT r{};
    SendMessageW(h, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    // The click lands 4 pixels in from the row's left edge, at its vertical middle.
    const LPARAM p = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, p);
    SendMessageW(h, WM_LBUTTONUP, 0, p);
    if (deux) {
      SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, p);
      SendMessageW(h, WM_LBUTTONUP, 0, p);
    }
    return true;
  });
}

void OperateurWin32::Deplace(const std::string& fenetre, const std::string& controle, int valeur) {
  b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    if (!h) return;
    // What the scroll bar says when its thumb is released.
    SendMessageW(GetParent(h), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, valeur), reinterpret_cast<LPARAM>(h));
  });
}

std::string OperateurWin32::Lit(const std::string& fenetre, const std::string& controle) {
  return b_.Sur([&]() -> std::string {
    FenetreWin32* f = b_.Fenetre(fenetre);
    const LienControle* l = f ? f->LienDe(controle) : nullptr;
    HWND h = f ? f->Controle(controle) : nullptr;
    // An unknown control reads as an empty string.
    if (!l || !h) return "";
    // Check boxes and radio buttons read as "1" or "0", scroll bars as their position, and
    // everything else as its window text.
    if (l->genre == GenreControle::Case || l->genre == GenreControle::Option)
      return SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
    if (l->genre == GenreControle::Defilement) return std::to_string(GetScrollPos(h, SB_CTL));
    return texte::Natif(TexteFenetre(h));
  });
}

void OperateurWin32::Ferme(const std::string& fenetre) {
  b_.Sur([&] {
    if (HWND h = Dialogue(fenetre)) SendMessageW(h, WM_CLOSE, 0, 0);
  });
}

std::vector<std::string> OperateurWin32::Entrees(const std::string& fenetre, const std::string& controle) {
  return b_.Sur([&] {
    std::vector<std::string> r;
    FenetreWin32* f = b_.Fenetre(fenetre);
    const LienControle* l = f ? f->LienDe(controle) : nullptr;
    if (!l) return r;
    // Folder lists are read from the window's own paths; every other control is read as a combo
    // box.
    if (l->genre == GenreControle::Dossiers) return f->Chemins(controle);
    HWND h = f->Controle(controle);
    const int n = static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // The buffer has one more slot for the terminator and is then cut to the count actually
      // copied.
      std::wstring t(static_cast<size_t>(SendMessageW(h, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
      t.resize(static_cast<size_t>(SendMessageW(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()))));
      r.push_back(texte::Natif(t));
    }
    return r;
  });
}

int OperateurWin32::Courante(const std::string& fenetre, const std::string& controle) {
  return b_.Sur([&] {
    FenetreWin32* f = b_.Fenetre(fenetre);
    const LienControle* l = f ? f->LienDe(controle) : nullptr;
    if (!l) return 0;
    // Positions count from 1: CB_ERR (-1) with no selection gives 0, and the third entry gives 3.
    if (l->genre == GenreControle::Dossiers) return f->LigneCourante(controle);
    return static_cast<int>(SendMessageW(f->Controle(controle), CB_GETCURSEL, 0, 0)) + 1;
  });
}

void OperateurWin32::ChoisitEntree(const std::string& fenetre, const std::string& controle, int n) {
  b_.Sur([&] {
    HWND h = Ctl(fenetre, controle);
    if (!h) return;
    // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the parent by hand.
    SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
    SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
  });
}

namespace {

// The display's own pointer, moved and pressed as the mouse does.
void Souris(POINT p, DWORD bouton = 0) {
  // Absolute input spans 0 to 65535 over the primary screen. At 1920 pixels wide l = 1919, so x =
  // 960 gives MulDiv(960, 65535, 1919) = 32785.
  const int l = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT i{};
  i.type = INPUT_MOUSE;
  i.mi.dx = MulDiv(p.x, 65535, l);
  i.mi.dy = MulDiv(p.y, 65535, h);
  i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | bouton;
  SendInput(1, &i, sizeof i);
}

}  // namespace

void OperateurWin32::Glisse(bool surTitre) {
  POINT depart{}, arrivee{};
  auto vise = [&] {
    RECT r;
    GetWindowRect(Dialogue("ConnexMan"), &r);
    depart = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    HWND salle = b_.Salle(0);
    // Until the room's container exists, the aim fails and the loop below tries again.
    HWND conteneur = salle ? FindWindowExW(salle, nullptr, L"MeloramaSalleDeTest", nullptr) : nullptr;
    if (!conteneur) return false;
    HWND cible = surTitre ? conteneur : FindWindowExW(conteneur, nullptr, L"RichEdit20W", nullptr);
    GetWindowRect(cible, &r);
    // The title point sits 12 pixels below the container's top edge.
    arrivee = surTitre ? POINT{(r.left + r.right) / 2, r.top + 12} : POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
  };
  // The room program may not be up yet, nor placed by the window manager:
  // aim once its window is there and stays put.
  POINT avant{-1, -1};
  // The loop stops once two aims in a row agree; the first pass can never match (-1, -1). After 20
  // s it goes on with the last values it found.
  for (int t = 0; t < 20000; t += 100) {
    if (b_.Sur(vise) && arrivee.x == avant.x && arrivee.y == avant.y) break;
    avant = arrivee;
    Dors(100);
  }
  // Each step is followed by a pause so the room and the form can react before the next one.
  Souris(depart);
  Dors(100);
  Souris(depart, MOUSEEVENTF_LEFTDOWN);
  Dors(300);
  Souris({(depart.x + arrivee.x) / 2, (depart.y + arrivee.y) / 2});
  Dors(200);
  Souris(arrivee);
  Dors(200);
  // One last one-pixel move over the target comes before the release.
  Souris({arrivee.x + 1, arrivee.y});
  Dors(400);
  Souris({arrivee.x + 1, arrivee.y}, MOUSEEVENTF_LEFTUP);
}

bool OperateurWin32::Capture(const std::filesystem::path& png) { return EcritPng(nullptr, png); }

bool OperateurWin32::CaptureFenetre(const std::string& fenetre, const std::filesystem::path& png) {
  HWND h = b_.Sur([&]() -> HWND {
    HWND w = fenetre == "SalleDemo" ? b_.Salle(0) : Dialogue(fenetre);
    if (w) {
      // The window is raised and painted on the GUI thread; the image is taken afterwards from
      // this thread.
      SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      UpdateWindow(w);
    }
    return w;
  });
  if (!h) return false;
  Dors(150);  // the window drawn on the screen
  return EcritPng(h, png);
}

void OperateurWin32::Ping() {
  // A round trip through Sur with no action.
  b_.Sur([] {});
}

}  // namespace melo::bureau
