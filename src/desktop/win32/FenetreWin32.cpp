/*
 * Builds one dialog from the resource chosen by the window's name, subclasses its controls listed
 * in TableControles, and keeps its layout and fonts at its monitor's scale. Applique writes an
 * engine copy's values into the controls while applique_ is set, so that the notifications this
 * raises send no gesture. Procedure, Commande and ProcedureControle turn what the user does into
 * Geste values passed to envoi_. Frames carry the controls laid out inside them when they move,
 * and the folder list keeps each line's path so that a double click can send it. Fonts created
 * here live in polices_ until they are replaced or the window is destroyed.
 */
#include "desktop/win32/FenetreWin32.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "desktop/win32/TableControles.h"
#include "support/win32/Dpi.h"
#include "support/win32/TexteWin32.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace melo::bureau {
namespace {

using G = GenreControle;
constexpr int kTwipsParPouce = 1440;
constexpr UINT kPageDefilement = 10;

// The FenetreWin32 comes as WM_INITDIALOG's lParam and is kept in DWLP_USER; until then, or while
// Hwnd() is still null, FALSE leaves every message to the dialog manager.
INT_PTR CALLBACK ProcedureDialogue(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(h, DWLP_USER, lp);
    return TRUE;
  }
  auto* f = reinterpret_cast<FenetreWin32*>(GetWindowLongPtrW(h, DWLP_USER));
  return f && f->Hwnd() ? f->Procedure(msg, wp, lp) : FALSE;
}

// The subclass data is the FenetreWin32 given to SetWindowSubclass in the constructor.
LRESULT CALLBACK ProcedureControle(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR donnee) {
  return reinterpret_cast<FenetreWin32*>(donnee)->ProcedureControle(h, msg, wp, lp);
}

bool Souris(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

std::wstring Large(const std::string& ansi) { return texte::Large(ansi); }

// The models' twips as pixels of the window's scale.
int Pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), kTwipsParPouce); }

// A control's rectangle in its dialog.
RECT Place(HWND c) {
  RECT r{};
  GetWindowRect(c, &r);
  // Both corners, as two POINTs, go from screen coordinates into the parent's client area.
  MapWindowPoints(nullptr, GetParent(c), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// One extra character for the terminator; the buffer is then cut to what GetWindowTextW copied, so
// a failure gives an empty string.
std::wstring TexteFenetre(HWND h) {
  std::wstring w(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  w.resize(static_cast<size_t>(std::max(GetWindowTextW(h, w.data(), static_cast<int>(w.size())), 0)));
  return w;
}

FenetreWin32::FenetreWin32(std::string nom, Envoi envoi, HWND proprietaire)
    : nom_(std::move(nom)), envoi_(std::move(envoi)) {
  HWND h = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IdDialogue(nom_)), proprietaire, ProcedureDialogue,
                              reinterpret_cast<LPARAM>(this));
  // On failure nothing below runs: no subclassing, frames or fonts, and hwnd_ is never assigned.
  if (!h) return;
  dpi::SansMiseAEchelleDuSysteme(h);
  dpi_ = dpi::DeFenetre(h);
  HFONT base = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  // police_ describes the dialog's font, or the stock GUI font when the dialog has none; every
  // font Polices creates, and each rescale, starts from it.
  GetObjectW(base ? static_cast<HGDIOBJ>(base) : GetStockObject(DEFAULT_GUI_FONT), sizeof police_, &police_);
  for (const LienControle& l : TableControles()) {
    // Menu entries are items of the window's menu, not child windows, so they get no subclass.
    if (nom_ != l.fenetre || l.genre == G::Menu) continue;
    HWND c = GetDlgItem(h, l.id);
    if (!c) continue;
    // Subclass id 1 is the one ProcedureControle removes on WM_NCDESTROY.
    SetWindowSubclass(c, melo::bureau::ProcedureControle, 1, reinterpret_cast<DWORD_PTR>(this));
    if (l.genre == G::Defilement) {
      // A page of ten steps; the range comes with the model's values.
      SCROLLINFO si{sizeof si, SIF_PAGE, 0, 0, kPageDefilement, 0, 0};
      SetScrollInfo(c, SB_CTL, &si, FALSE);
    }
    // Each frame starts with an empty list, filled just below.
    if (l.genre == G::Cadre) cadres_[l.id] = {};
  }
  // A frame holds what the dialog lays out inside it, and moves with it.
  for (auto& [cadre, contenu] : cadres_) {
    // A control belongs to a frame when its rectangle lies wholly inside the frame's, as the
    // dialog first lays them out; a control inside nested frames lands in each of their lists.
    const RECT r = Place(GetDlgItem(h, cadre));
    for (const LienControle& l : TableControles()) {
      HWND c = nom_ == l.fenetre && l.genre != G::Menu && l.id != cadre ? GetDlgItem(h, l.id) : nullptr;
      if (!c) continue;
      const RECT p = Place(c);
      if (p.left >= r.left && p.top >= r.top && p.right <= r.right && p.bottom <= r.bottom) contenu.push_back(c);
    }
  }
  // hwnd_ is assigned only once the controls are set up.
  hwnd_ = h;
  // On this first pass only controls with an Apparence of their own get a font.
  Polices(false);
}

// The labels' own fonts, from the dialog's at its scale.
void FenetreWin32::Polices(bool nouvelleEchelle) {
  std::vector<HFONT> avant;
  // The old fonts stay alive until every control has its new one, and are deleted at the end, so
  // no control ever holds a deleted font.
  avant.swap(polices_);
  HFONT dialogue = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  if (nouvelleEchelle) {  // the dialog's font made again for its controls
    dialogue = CreateFontIndirectW(&police_);
    // The remade dialog font is owned through polices_ like the others.
    polices_.push_back(dialogue);
  }
  for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const LienControle* l = LienParId(nom_, GetDlgCtrlID(c));
    // A control missing from the table gets a default Apparence, hence the dialog's font.
    const Apparence a = l ? l->apparence : Apparence{};
    HFONT police = dialogue;
    if (a.points || a.gras || a.italique || a.souligne) {
      LOGFONTW p = police_;
      // Points become a negative character height in pixels: 12 points at 144 dpi give -MulDiv(12,
      // 144, 72) = -24.
      if (a.points) p.lfHeight = -MulDiv(a.points, static_cast<int>(dpi_), 72);
      if (a.gras) p.lfWeight = FW_BOLD;
      p.lfItalic = a.italique;
      p.lfUnderline = a.souligne;
      police = CreateFontIndirectW(&p);
      polices_.push_back(police);
    } else if (!nouvelleEchelle) {
      continue;  // created with the dialog's font
    }
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
  }
  for (HFONT p : avant) DeleteObject(p);
}

// Moved to a monitor of another scale: every part grows or shrinks with it,
// and the window takes the place the system suggests.
void FenetreWin32::ChangeDpi(UINT dpi, const RECT& suggere) {
  // A zero DPI, or the current one, changes nothing.
  if (!dpi || dpi == dpi_) return;
  const int avant = static_cast<int>(dpi_), apres = static_cast<int>(dpi);
  for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const RECT r = Place(c);
    // Each child's place and size scale by apres/avant: from 96 to 144 dpi, left 20 and width 100
    // become 30 and 150.
    SetWindowPos(c, nullptr, MulDiv(r.left, apres, avant), MulDiv(r.top, apres, avant),
                 MulDiv(r.right - r.left, apres, avant), MulDiv(r.bottom - r.top, apres, avant),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The base height scales too, and dpi_ is updated before Polices, which computes point sizes
  // from dpi_.
  police_.lfHeight = MulDiv(police_.lfHeight, apres, avant);
  dpi_ = dpi;
  Polices(true);
  SetWindowPos(hwnd_, nullptr, suggere.left, suggere.top, suggere.right - suggere.left, suggere.bottom - suggere.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

FenetreWin32::~FenetreWin32() {
  // Destroying the dialog destroys its controls, whose WM_NCDESTROY removes the subclass; fonts
  // are deleted only after no control uses them.
  if (hwnd_) DestroyWindow(hwnd_);
  for (HFONT p : polices_) DeleteObject(p);
}

const LienControle* FenetreWin32::LienDe(const std::string& nom) const { return Lien(nom_, nom); }

HWND FenetreWin32::Controle(const std::string& nom) const {
  const LienControle* l = LienDe(nom);
  // A menu entry has no window of its own, so it gives null.
  return l && l->genre != G::Menu ? GetDlgItem(hwnd_, l->id) : nullptr;
}

const std::vector<std::string>& FenetreWin32::Chemins(const std::string& controle) const {
  // A static empty vector keeps the returned reference valid for a list that was never filled.
  static const std::vector<std::string> aucun;
  auto d = dossiers_.find(controle);
  return d == dossiers_.end() ? aucun : d->second.chemins;
}

int FenetreWin32::LigneCourante(const std::string& controle) const {
  auto d = dossiers_.find(controle);
  // 0 when the folder list was never filled.
  return d == dossiers_.end() ? 0 : d->second.courante;
}

// --- The model's values into the controls ---

void FenetreWin32::Applique(const hote::CopieFenetre& c) {
  if (!hwnd_) return;
  applique_ = true;
  const std::wstring titre = Large(c.caption);
  // The title is written only when it differs.
  if (TexteFenetre(hwnd_) != titre) SetWindowTextW(hwnd_, titre.c_str());
  std::map<std::string, std::string> tout;
  for (const ValeurControle& v : c.controles) {
    const std::string nom = NomComplet(v);
    const auto a = avant_.find(nom);
    // change is true for a value absent from the previous copy or different from it, so the first
    // Applique treats everything as changed; avant_ then holds only this copy's values.
    Valeur(v, a == avant_.end() || a->second != v.valeur);
    tout[nom] = v.valeur;
  }
  avant_ = std::move(tout);
  applique_ = false;
}

void FenetreWin32::Valeur(const ValeurControle& valeur, bool change) {
  using P = Propriete;
  const std::string& v = valeur.valeur;
  // atoi gives 0 for text that is not a number.
  const int n = std::atoi(v.c_str());
  // The window's own height, in twips, counts its caption and borders.
  if (valeur.propriete == P::Hauteur) {
    RECT r;
    GetWindowRect(hwnd_, &r);
    // 4320 twips at 96 dpi give MulDiv(4320, 96, 1440) = 288 pixels; zero or negative heights are
    // skipped and the width is kept.
    const int hauteur = Pixels(n, dpi_);
    if (change && hauteur > 0 && hauteur != r.bottom - r.top)
      SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, hauteur, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  const LienControle* l = LienDe(valeur.controle);
  if (!l) return;
  if (l->genre == G::Menu) {
    // Checked only for "1"; anything else unchecks.
    CheckMenuItem(GetMenu(hwnd_), static_cast<UINT>(l->id), MF_BYCOMMAND | (v == "1" ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  HWND h = GetDlgItem(hwnd_, l->id);
  if (!h) return;
  switch (valeur.propriete) {
    case P::Visible:
      // Visibility is changed only when it differs, and SW_SHOWNA shows without activating;
      // Visible and Actif apply whether or not the value changed.
      if (const bool visible = (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0; visible != (v == "1"))
        ShowWindow(h, v == "1" ? SW_SHOWNA : SW_HIDE);
      return;
    case P::Actif:
      EnableWindow(h, v == "1");
      return;
    case P::Haut:
      // Haut moves the control only when its value changed since the last copy.
      if (change) Deplace(*l, Pixels(n, dpi_));
      return;
    default:
      break;
  }
  // From here on the property is none of Visible, Actif or Haut.
  const std::wstring w = Large(v);
  switch (l->genre) {
    case G::Liste:
    case G::Combo: {
      const bool cb = l->genre == G::Combo;
      // envoie picks the list box's or the combo box's form of the same message, whose parameters
      // match.
      auto envoie = [&](UINT lb, UINT cbm, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(h, cb ? cbm : lb, wp, lp); };
      const int compte = static_cast<int>(envoie(LB_GETCOUNT, CB_GETCOUNT));
      if (valeur.propriete == P::Entrees) {
        // Entrees sets the count by deleting from the end or adding empty lines: count 5 and n 3
        // delete indexes 4 then 3; texts come later through Entree.
        for (int i = compte; i > n; --i) envoie(LB_DELETESTRING, CB_DELETESTRING, static_cast<WPARAM>(i - 1));
        for (int i = compte; i < n; ++i) envoie(LB_ADDSTRING, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
      } else if (valeur.propriete == P::Selection) {
        // Selection is 1-based: n 3 selects index 2, and n 0 sends -1, which clears the selection.
        if (static_cast<int>(envoie(LB_GETCURSEL, CB_GETCURSEL)) != n - 1)
          envoie(LB_SETCURSEL, CB_SETCURSEL, static_cast<WPARAM>(n - 1));
      } else if (valeur.propriete == P::Entree && valeur.index >= 1 && valeur.index <= compte) {
        const auto i = static_cast<WPARAM>(valeur.index - 1);
        // The entry is replaced only when its text differs; delete and insert lose the selection,
        // so it is put back.
        std::wstring t(static_cast<size_t>(std::max<LRESULT>(envoie(LB_GETTEXTLEN, CB_GETLBTEXTLEN, i), 0)) + 1, L'\0');
        t.resize(static_cast<size_t>(std::max<LRESULT>(envoie(LB_GETTEXT, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data())), 0)));
        if (t != w) {
          const LRESULT sel = envoie(LB_GETCURSEL, CB_GETCURSEL);
          envoie(LB_DELETESTRING, CB_DELETESTRING, i);
          envoie(LB_INSERTSTRING, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(w.c_str()));
          envoie(LB_SETCURSEL, CB_SETCURSEL, static_cast<WPARAM>(sel));
        }
      }
      return;
    }
    case G::Dossiers:
      // The folder list is rebuilt only when the path changed, since rebuilding reads the disk.
      if (change && valeur.propriete == P::Texte) RemplitDossiers(h, l->controle, w);
      return;
    // saisiesEnCours_ counts this box's Saisie gestures whose completion callback has not yet run,
    // as Commande raises and lowers it.
    case G::Saisie:
      // What the operator is typing stays until the engine has handled it.
      if (change && saisiesEnCours_[l->id] == 0 && TexteFenetre(h) != w) SetWindowTextW(h, w.c_str());
      return;
    case G::Case:
    case G::Option:
      // Checked only for "1".
      SendMessageW(h, BM_SETCHECK, v == "1" ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    case G::Defilement:
      if (valeur.propriete == P::Min || valeur.propriete == P::Max) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        // The current page is read so that the maximum can include it: Max 100 with a page of 10
        // stores nMax 109.
        GetScrollInfo(h, SB_CTL, &si);
        // The thumb's page takes room: its left edge reaches the maximum.
        if (valeur.propriete == P::Min) si.nMin = n;
        else si.nMax = n + static_cast<int>(std::max<UINT>(si.nPage, 1)) - 1;
        si.fMask = SIF_RANGE;
        SetScrollInfo(h, SB_CTL, &si, TRUE);
      } else if (GetCapture() != h) {
        SetScrollPos(h, SB_CTL, n, TRUE);
      }
      return;
    case G::Image:
    // Images and frames take no value here.
    case G::Cadre:
      return;
    default:
      // Any other kind shows the value as its text, rewritten only when it differs.
      if (TexteFenetre(h) != w) SetWindowTextW(h, w.c_str());
      return;
  }
}

// A frame moves with what it holds, above the rest of the window.
void FenetreWin32::Deplace(const LienControle& l, int y) {
  HWND h = GetDlgItem(hwnd_, l.id);
  const RECT r = Place(h);
  // The shift is measured from the control's current top; no shift, no work.
  const int dy = y - r.top;
  if (!dy) return;
  // The frame goes to the top of the z-order first, then each thing it holds goes above it by the
  // same shift.
  SetWindowPos(h, HWND_TOP, r.left, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  if (const auto cadre = cadres_.find(l.id); cadre != cadres_.end()) {
    for (HWND c : cadre->second) {
      const RECT rc = Place(c);
      SetWindowPos(c, HWND_TOP, rc.left, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The folders from the root down to the current one, then its sub-folders;
// each line knows its path.
void FenetreWin32::RemplitDossiers(HWND liste, const std::string& nom, const std::wstring& chemin) {
  namespace fs = std::filesystem;
  // The folder list's state starts afresh; chemins is indexed like the list's lines.
  Dossiers& d = dossiers_[nom];
  d = {};
  SendMessageW(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageW(liste, LB_RESETCONTENT, 0, 0);
  fs::path p(chemin);
  // A trailing separator is dropped, except on the root: a path ending in "\Data\" is read as its
  // "Data" folder.
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  std::vector<fs::path> montee;
  // montee runs from the root down: C:\Data\Music gives C:\, C:\Data, C:\Data\Music; the loop
  // stops at the root, at an empty parent, or at a parent equal to itself.
  for (fs::path e = p;;) {
    montee.insert(montee.begin(), e);
    const fs::path parent = e.parent_path();
    if (e == e.root_path() || parent.empty() || parent == e) break;
    e = parent;
  }
  auto ajoute = [&](size_t profondeur, const std::wstring& texte, const fs::path& chemin) {
    // Two spaces of indent for each level.
    const std::wstring ligne = std::wstring(profondeur * 2, L' ') + texte;
    SendMessageW(liste, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ligne.c_str()));
    d.chemins.push_back(texte::Natif(chemin.wstring()));
  };
  for (size_t i = 0; i < montee.size(); ++i)
    ajoute(i, i ? montee[i].filename().wstring() : montee[i].wstring(), montee[i]);
  // courante is the 1-based line of the current folder, the last of montee, so the list selects
  // index courante - 1.
  d.courante = static_cast<int>(d.chemins.size());
  SendMessageW(liste, LB_SETCURSEL, static_cast<WPARAM>(d.courante - 1), 0);
  std::vector<fs::path> sous;
  std::error_code ec;
  // Any error ends the listing quietly: an unreadable folder shows only its ancestors.
  for (fs::directory_iterator it(p, ec), fin; !ec && it != fin; it.increment(ec))
    if (it->is_directory(ec)) sous.push_back(it->path());
  std::sort(sous.begin(), sous.end(), [](const fs::path& a, const fs::path& b) {
    // Sub-folders sort by name, ordinal and without regard to case.
    return CompareStringOrdinal(a.filename().c_str(), -1, b.filename().c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  // Sub-folders sit one level deeper than the current folder.
  for (const fs::path& s : sous) ajoute(montee.size(), s.filename().wstring(), s);
  SendMessageW(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, nullptr, TRUE);
}

// --- The controls' events as gestures ---

void FenetreWin32::Envoie(TypeGeste type, const std::string& controle, std::string texte, int valeur,
                          std::function<void()> fait) {
  // Gestures raised while the model's values are written are dropped.
  if (applique_) return;
  envoi_(nom_, Geste{type, controle, std::move(texte), valeur}, std::move(fait));
}

INT_PTR FenetreWin32::Procedure(UINT msg, WPARAM wp, LPARAM lp) {
  // The Souris member, when set, sees mouse messages and WM_CAPTURECHANGED first, and a true
  // result consumes them; the free Souris needs its full name because the member hides it.
  if (Souris && (::melo::bureau::Souris(msg) || msg == WM_CAPTURECHANGED) && Souris(hwnd_, msg, wp, lp)) return TRUE;
  switch (msg) {
    case WM_COMMAND:
      Commande(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND h = reinterpret_cast<HWND>(lp);
      const LienControle* l = h ? LienParId(nom_, GetDlgCtrlID(h)) : nullptr;
      // Only scroll bars in the table are handled.
      if (!l) return FALSE;
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(h, SB_CTL, &si);
      int pos = si.nPos;
      // The last position where the whole page fits: nMax 109 with a page of 10 gives 100.
      const int max = si.nMax - std::max<int>(static_cast<int>(si.nPage) - 1, 0);
      switch (LOWORD(wp)) {
        case SB_LINELEFT: pos -= 1; break;
        case SB_LINERIGHT: pos += 1; break;
        case SB_PAGELEFT: pos -= static_cast<int>(si.nPage); break;
        case SB_PAGERIGHT: pos += static_cast<int>(si.nPage); break;
        // While dragging only the thumb moves; the gesture waits for SB_THUMBPOSITION.
        case SB_THUMBTRACK: SetScrollPos(h, SB_CTL, HIWORD(wp), TRUE); return TRUE;
        case SB_THUMBPOSITION: pos = HIWORD(wp); break;
        // Other codes, such as SB_ENDSCROLL, send nothing.
        default: return TRUE;
      }
      pos = std::clamp(pos, si.nMin, max);
      SetScrollPos(h, SB_CTL, pos, TRUE);
      Envoie(TypeGeste::Valeur, l->controle, {}, pos);
      return TRUE;
    }
    case WM_ACTIVATE: {
      // The window becomes the program's active one: when it first shows, or
      // from another of the program's windows; coming back from another
      // program is not that.
      HWND avant = reinterpret_cast<HWND>(lp);
      DWORD processus = 0;
      if (avant) GetWindowThreadProcessId(avant, &processus);
      // Activation goes out on the first activation after showing, or when the window losing
      // activation belongs to this process; hiding resets active_.
      if (LOWORD(wp) != WA_INACTIVE && (!active_ || processus == GetCurrentProcessId())) {
        active_ = true;
        Envoie(TypeGeste::Activation, "");
      }
      // FALSE leaves the usual focus handling to the dialog manager.
      return FALSE;
    }
    case WM_SHOWWINDOW:
      if (!wp) active_ = false;
      return FALSE;
    case WM_CLOSE:
      // The model decides: the window hides when it says so.
      Envoie(TypeGeste::Fermeture, "");
      // TRUE keeps the dialog manager from its own handling of the close.
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      HWND h = reinterpret_cast<HWND>(lp);
      const LienControle* l = LienParId(nom_, GetDlgCtrlID(h));
      // A negative colour leaves the static control's default look.
      if (!l || l->apparence.couleur < 0) return FALSE;
      HDC dc = reinterpret_cast<HDC>(wp);
      SetTextColor(dc, static_cast<COLORREF>(l->apparence.couleur));
      SetBkMode(dc, TRANSPARENT);
      // A system brush, which is never deleted.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED:
      // lParam points to the rectangle the system suggests.
      ChangeDpi(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return TRUE;
    case WM_DRAWITEM: {
      const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      // Owner-drawn buttons are link labels; other owner-drawn items go to the Dessin member when
      // set.
      if (d.CtlType == ODT_BUTTON) {
        DessineLien(d);
        return TRUE;
      }
      if (!Dessin) return FALSE;
      Dessin(d);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void FenetreWin32::Commande(int id, int code, HWND ctl) {
  // Menus and accelerators send no control handle.
  if (!ctl) {  // a menu entry or an accelerator
    if (id == IDOK) {
      // Enter: the box that has the focus.
      HWND f = GetFocus();
      const LienControle* l = f && GetParent(f) == hwnd_ ? LienParId(nom_, GetDlgCtrlID(f)) : nullptr;
      // Enter in an edit box sends its whole text with Entree.
      if (l && l->genre == G::Saisie) Envoie(TypeGeste::Entree, l->controle, texte::Natif(TexteFenetre(f)));
      // A label drawn as a link: Enter clicks it, as Space does.
      if (l && l->genre == G::Etiquette) Envoie(TypeGeste::Clic, l->controle);
      return;
    }
    if (id == IDCANCEL) return Echap();
    if (const LienControle* l = LienParId(nom_, id); l && l->genre == G::Menu) Envoie(TypeGeste::Menu, l->controle);
    return;
  }
  const LienControle* l = LienParId(nom_, id);
  if (!l) return;
  const std::string& c = l->controle;
  // ligne turns the 0-based selection into a 1-based line, and no selection (-1) into 0.
  auto ligne = [&](UINT msg) { return static_cast<int>(SendMessageW(ctl, msg, 0, 0)) + 1; };
  switch (l->genre) {
    case G::Bouton:
      // Enter presses the default button, which may be hidden: no click then.
      if (code == BN_CLICKED && (GetWindowLongW(ctl, GWL_STYLE) & WS_VISIBLE)) Envoie(TypeGeste::Clic, c);
      return;
    case G::Etiquette:
    case G::Image:
      if (code == BN_CLICKED) Envoie(TypeGeste::Clic, c);
      return;
    case G::Case:
      // The value is the check state after the click toggled it: 1 or 0.
      if (code == BN_CLICKED) Envoie(TypeGeste::Clic, c, {}, SendMessageW(ctl, BM_GETCHECK, 0, 0) == BST_CHECKED);
      return;
    case G::Option:
      // An option button always sends 1.
      if (code == BN_CLICKED) Envoie(TypeGeste::Clic, c, {}, 1);
      return;
    case G::Saisie:
      if (code == EN_CHANGE && !applique_) {
        // The count goes up before sending and the completion callback lowers it, so Valeur leaves
        // the box's text alone in between.
        ++saisiesEnCours_[id];
        Envoie(TypeGeste::Saisie, c, texte::Natif(TexteFenetre(ctl)), 0, [this, id] { --saisiesEnCours_[id]; });
      }
      return;
    case G::Liste:
      // A single and a double click both send the 1-based line.
      if (code == LBN_SELCHANGE) Envoie(TypeGeste::Clic, c, {}, ligne(LB_GETCURSEL));
      if (code == LBN_DBLCLK) Envoie(TypeGeste::DoubleClic, c, {}, ligne(LB_GETCURSEL));
      return;
    case G::Dossiers:
      if (code == LBN_DBLCLK) {
        const int n = ligne(LB_GETCURSEL);
        const auto& chemins = Chemins(c);
        // A double click sends the stored path of that line; a line without one sends nothing.
        if (n >= 1 && n <= static_cast<int>(chemins.size())) Envoie(TypeGeste::DoubleClic, c, chemins[n - 1]);
      }
      return;
    case G::Combo:
      if (code == CBN_SELCHANGE) Envoie(TypeGeste::Valeur, c, {}, ligne(CB_GETCURSEL));
      return;
    default:
      return;
  }
}

// A label that is a button so as to take the focus, drawn as the label:
// its text in its font and colour, the focus around it.
void FenetreWin32::DessineLien(const DRAWITEMSTRUCT& d) {
  // With no table entry the label falls back to the system's text colour.
  const LienControle* l = LienParId(nom_, static_cast<int>(d.CtlID));
  HDC dc = d.hDC;
  RECT r = d.rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const std::wstring t = TexteFenetre(d.hwndItem);
  HGDIOBJ avant = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(d.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  const bool actif = !(d.itemState & ODS_DISABLED);
  SetTextColor(dc, !actif ? GetSysColor(COLOR_GRAYTEXT)
                   : l && l->apparence.couleur >= 0 ? static_cast<COLORREF>(l->apparence.couleur)
                                                    : GetSysColor(COLOR_BTNTEXT));
  RECT texte = r;
  // The first call only measures the text into texte, so the focus rectangle can hug the text.
  DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &texte, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, avant);
  if ((d.itemState & ODS_FOCUS) && !(d.itemState & ODS_NOFOCUSRECT)) {
    // One pixel wider, but never past the item.
    texte.right = std::min(texte.right + 1, r.right);
    DrawFocusRect(dc, &texte);
  }
}

// Esc: the click on the window's cancel button while it can be clicked,
// else on its close box; the program's main windows leave it alone.
void FenetreWin32::Echap() {
  const Echappement e = ToucheEchap(nom_);
  // Windows whose Echappement is not active ignore Esc.
  if (!e.active) return;
  if (e.bouton) {
    HWND b = Controle(e.bouton);
    // The cancel button counts only while visible and enabled; otherwise Esc acts as the close
    // box.
    if (b && IsWindowVisible(b) && IsWindowEnabled(b)) return Envoie(TypeGeste::Clic, e.bouton);
  }
  Envoie(TypeGeste::Fermeture, "");
}

LRESULT FenetreWin32::ProcedureControle(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // A mouse message consumed by the Souris member skips the control's own handling.
  if (Souris && ::melo::bureau::Souris(msg) && Souris(h, msg, wp, lp)) return 0;
  if (msg == WM_LBUTTONDOWN) {
    const LienControle* l = LienParId(nom_, GetDlgCtrlID(h));
    // A press in an edit box sends Appui before the control handles the click.
    if (l && l->genre == G::Saisie) Envoie(TypeGeste::Appui, l->controle);
  }
  // The subclass goes as the control is destroyed, and the message still reaches DefSubclassProc.
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(h, melo::bureau::ProcedureControle, 1);
  return DefSubclassProc(h, msg, wp, lp);
}

}  // namespace melo::bureau
