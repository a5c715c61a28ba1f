// The Win32 windows: every control of every window exists in the dialogs
// under its name in melorama.rc, as a control of its kind, copies of the
// models reach the controls, and the controls' events come back as gestures
// by name.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/ListeFenetres.h"
#include "desktop/win32/BureauWin32.h"
#include "fixtures/CurseurMain.h"
#include "host/Journal.h"
#include "desktop/win32/FenetreWin32.h"
#include "desktop/win32/TableControles.h"
#include "roomlink/win32/SystemeFenetresWin32.h"
#include "support/win32/Dpi.h"

namespace melo::bureau {
namespace {

struct Recu {
  std::vector<std::pair<std::string, Geste>> gestes;
  std::vector<std::function<void()>> faits;
  FenetreWin32::Envoi Envoi() {
    return [this](const std::string& f, Geste g, std::function<void()> fait) {
      gestes.emplace_back(f, g);
      if (fait) faits.push_back(fait);
    };
  }
  const Geste& Dernier() const { return gestes.back().second; }
};

hote::CopieFenetre Copie(const std::string& nom, ValeursControles v) {
  hote::CopieFenetre c;
  c.nom = nom;
  c.caption = nom;
  c.controles = std::move(v);
  return c;
}

// What a control of each kind is in a dialog: its class and, for a button,
// its type (-1: any).
bool EstDuGenre(HWND c, GenreControle genre) {
  using G = GenreControle;
  static const struct {
    G genre;
    const wchar_t* classe;
    LONG type;
  } formes[] = {
      {G::Etiquette, L"Static", -1},        {G::Etiquette, L"Button", BS_OWNERDRAW},
      {G::Image, L"Static", -1},            {G::Bouton, L"Button", BS_PUSHBUTTON},
      {G::Bouton, L"Button", BS_DEFPUSHBUTTON}, {G::Case, L"Button", BS_AUTOCHECKBOX},
      {G::Case, L"Button", BS_CHECKBOX},    {G::Option, L"Button", BS_RADIOBUTTON},
      {G::Option, L"Button", BS_AUTORADIOBUTTON}, {G::Saisie, L"Edit", -1},
      {G::Liste, L"ListBox", -1},           {G::Dossiers, L"ListBox", -1},
      {G::Combo, L"ComboBox", -1},          {G::Defilement, L"ScrollBar", -1},
      {G::Cadre, L"Static", -1},            {G::Cadre, L"Button", BS_GROUPBOX},
  };
  wchar_t classe[64] = L"";
  GetClassNameW(c, classe, 64);
  const LONG type = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
  return std::any_of(std::begin(formes), std::end(formes), [&](const auto& f) {
    return f.genre == genre && CompareStringOrdinal(classe, -1, f.classe, -1, TRUE) == CSTR_EQUAL &&
           (f.type == -1 || f.type == type);
  });
}

TEST(BureauWin32, ChaqueControleDeChaqueFenetreEstDansSonDialogueEtRienDAutre) {
  for (const DescriptionFenetre& d : ListeFenetres()) {
    Recu r;
    FenetreWin32 f(d.nom, r.Envoi());
    ASSERT_NE(f.Hwnd(), nullptr) << d.nom;
    std::set<int> ids;
    for (const DescriptionControle& c : d.controles) {
      const LienControle* l = Lien(d.nom, c.nom);
      ASSERT_NE(l, nullptr) << d.nom << "." << c.nom << " is not in melorama.rc";
      if (c.genre == GenreControle::Menu)
        EXPECT_NE(GetMenuState(GetMenu(f.Hwnd()), static_cast<UINT>(l->id), MF_BYCOMMAND), static_cast<UINT>(-1))
            << d.nom << "." << c.nom;
      else
        EXPECT_TRUE(EstDuGenre(GetDlgItem(f.Hwnd(), l->id), c.genre)) << d.nom << "." << c.nom;
      ids.insert(l->id);
    }
    for (const ControleRc& c : ControlesRc()) {
      if (d.nom == c.fenetre) {
        EXPECT_NE(d.Controle(c.controle), nullptr) << d.nom << "." << c.controle << " is not in the list of windows";
      }
    }
    // Every numbered control of the dialog is one of the window's.
    for (HWND c = GetWindow(f.Hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      const int id = GetDlgCtrlID(c);
      if (id != -1 && id != 0xFFFF) {
        EXPECT_TRUE(ids.count(id)) << d.nom << ": control " << id;
      }
    }
  }
}

TEST(BureauWin32, UneCopieDuModeleArriveDansLesControlesParLeurNom) {
  Recu r;
  FenetreWin32 f("Controle", r.Envoi());
  auto haut = [&](const char* controle) {
    RECT p;
    GetWindowRect(f.Controle(controle), &p);
    MapWindowPoints(nullptr, f.Hwnd(), reinterpret_cast<POINT*>(&p), 2);
    return static_cast<int>(p.top);
  };
  const int cadre0 = haut("Frame1"), label30 = haut("Label30"), label25 = haut("Label25"), label26 = haut("Label26");
  f.Applique(Copie("Controle", {{"Titre", "\xC9t\xE9 \x80"},
                                {"Check1", "1"},
                                VisibleSi("Text2", false),
                                {"mnuOui", "1"},
                                Nombre("Frame1", Propriete::Haut, 1500),
                                Nombre("ScrollVolume", Propriete::Min, 0),
                                Nombre("ScrollVolume", Propriete::Max, 200),
                                {"ScrollVolume", "150"}}));
  EXPECT_EQ(TexteFenetre(f.Controle("Titre")), L"\u00C9t\u00E9 \u20AC");
  EXPECT_EQ(SendMessageW(f.Controle("Check1"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(GetWindowLongW(f.Controle("Text2"), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(GetMenuState(GetMenu(f.Hwnd()), f.LienDe("mnuOui")->id, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // The model's range: the thumb's left edge reaches its maximum.
  EXPECT_EQ(GetScrollPos(f.Controle("ScrollVolume"), SB_CTL), 150);
  SendMessageW(f.Hwnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 250), reinterpret_cast<LPARAM>(f.Controle("ScrollVolume")));
  EXPECT_EQ(r.Dernier().valeur, 200);
  r.gestes.clear();
  // The frame moves to 100 pixels at 100 %, what the dialog lays out inside
  // it with it, and nothing else.
  const int cadre = haut("Frame1");
  EXPECT_EQ(cadre, dpi::Echelle(100, dpi::DeFenetre(f.Hwnd())));
  EXPECT_EQ(cadre - haut("Label30"), cadre0 - label30);
  EXPECT_EQ(cadre - haut("Label25"), cadre0 - label25);
  EXPECT_EQ(haut("Label26"), label26);
  EXPECT_TRUE(r.gestes.empty()) << "the model's own values are no gesture";
}

TEST(BureauWin32, LesEvenementsDesControlesReviennentCommeGestes) {
  Recu r;
  FenetreWin32 f("Controle", r.Envoi());
  SendMessageW(f.Controle("Command2"), BM_CLICK, 0, 0);
  EXPECT_EQ(r.Dernier().type, TypeGeste::Clic);
  EXPECT_EQ(r.Dernier().controle, "Command2");
  SendMessageW(f.Controle("Check2"), BM_CLICK, 0, 0);
  EXPECT_EQ(r.Dernier().controle, "Check2");
  EXPECT_EQ(r.Dernier().valeur, 1);
  SendMessageW(f.Hwnd(), WM_COMMAND, MAKEWPARAM(f.LienDe("mnuQuitter")->id, 0), 0);
  EXPECT_EQ(r.Dernier().type, TypeGeste::Menu);
  EXPECT_EQ(r.Dernier().controle, "mnuQuitter");
  SendMessageW(f.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(r.Dernier().type, TypeGeste::Fermeture);
  EXPECT_NE(f.Hwnd(), nullptr);

  // Activated when it first shows and from another of the program's windows,
  // not when the operator comes back from another program.
  FenetreWin32 autre("Annonces", r.Envoi());
  auto activations = [&] {
    return std::count_if(r.gestes.begin(), r.gestes.end(),
                         [](const auto& g) { return g.first == "Controle" && g.second.type == TypeGeste::Activation; });
  };
  ShowWindow(f.Hwnd(), SW_SHOW);
  SetActiveWindow(f.Hwnd());
  EXPECT_EQ(activations(), 1);
  ShowWindow(autre.Hwnd(), SW_SHOW);
  SetActiveWindow(autre.Hwnd());
  SetActiveWindow(f.Hwnd());
  EXPECT_EQ(activations(), 2);
  HWND ailleurs = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(ailleurs);  // no longer this program's
  SendMessageW(f.Hwnd(), WM_ACTIVATE, WA_CLICKACTIVE, reinterpret_cast<LPARAM>(ailleurs));
  EXPECT_EQ(activations(), 2);
  ShowWindow(autre.Hwnd(), SW_HIDE);
  ShowWindow(f.Hwnd(), SW_HIDE);

  // Typed text stays until the engine has handled it.
  HWND t = f.Controle("Text1");
  SendMessageW(t, WM_CHAR, L'\u00E9', 1);
  EXPECT_EQ(r.Dernier().type, TypeGeste::Saisie);
  EXPECT_EQ(r.Dernier().texte, "\xC3\xA9");
  f.Applique(Copie("Controle", {{"Text1", "x"}}));
  EXPECT_EQ(TexteFenetre(t), L"\u00E9");
  for (auto& fait : r.faits) fait();
  f.Applique(Copie("Controle", {{"Text1", "y"}}));
  EXPECT_EQ(TexteFenetre(t), L"y");
  SetFocus(t);
  SendMessageW(f.Hwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_EQ(r.Dernier().type, TypeGeste::Entree);
  EXPECT_EQ(r.Dernier().texte, "y");
}

// A look given to a name that is no control would be lost without a word.
TEST(BureauWin32, ChaqueApparenceEstCelleDUnControle) {
  for (const ApparenceNommee& a : Apparences()) {
    const DescriptionFenetre* d = DescriptionDe(a.fenetre);
    ASSERT_NE(d, nullptr) << a.fenetre;
    std::istringstream noms(a.controles);
    for (std::string n; noms >> n;) {
      const bool tableau = d->Controle(n + "(0)") || d->Controle(n + "(1)");
      EXPECT_TRUE(d->Controle(n) || tableau) << a.fenetre << "." << n;
    }
  }
}

// Enter presses each dialog's default button from wherever the focus is, Esc
// its cancel button or its close box (the main windows leave Esc alone), and
// every control the operator works is reached with Tab.
TEST(BureauWin32, ChaqueFenetreSeMeneAuClavier) {
  struct Cas {
    const char* fenetre;
    const char* defaut;  // null: none
    const char* echap;   // a button, "" the close box, null nothing
  };
  const Cas cas[] = {
      {"Principale", "Connexionroom", nullptr}, {"ConnexMan", nullptr, nullptr},
      {"Controle", nullptr, nullptr},           {"TesteMP3", "Command1", ""},
      {"VisuTitres", "Command1", ""},           {"Annonces", "ajout_annonce", "Annuler"},
      {"DroitsOp", "ajouter_owner", ""},        {"Aidedroits", nullptr, ""},
      {"pref", "Command1", "Command2"},         {"AideFr", nullptr, ""},
      {"DirPathShell", "trouve", ""},           {"ServeurListes", "cmdEnregistrer", "cmdAnnuler"},
  };
  ASSERT_EQ(std::size(cas), ListeFenetres().size());
  auto touche = [](FenetreWin32& f, WPARAM vk) {
    HWND focus = GetNextDlgTabItem(f.Hwnd(), nullptr, FALSE);
    SetFocus(focus);
    MSG m{focus ? focus : f.Hwnd(), WM_KEYDOWN, vk, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(f.Hwnd(), &m));
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fenetre);
    Recu r;
    FenetreWin32 f(c.fenetre, r.Envoi());
    ShowWindow(f.Hwnd(), SW_SHOW);
    for (const LienControle& l : TableControles()) {
      using G = GenreControle;
      if (c.fenetre != std::string_view(l.fenetre)) continue;
      if (l.genre == G::Bouton || l.genre == G::Saisie || l.genre == G::Liste || l.genre == G::Combo ||
          l.genre == G::Case || l.genre == G::Option || l.genre == G::Dossiers || l.genre == G::Defilement) {
        EXPECT_TRUE(GetWindowLongW(f.Controle(l.controle), GWL_STYLE) & WS_TABSTOP) << l.controle;
      }
    }
    if (c.defaut) {
      touche(f, VK_RETURN);
      ASSERT_FALSE(r.gestes.empty());
      EXPECT_EQ(r.Dernier().type, TypeGeste::Clic);
      EXPECT_EQ(r.Dernier().controle, c.defaut);
    }
    r.gestes.clear();
    touche(f, VK_ESCAPE);
    if (!c.echap) {
      EXPECT_TRUE(r.gestes.empty());
    } else {
      ASSERT_EQ(r.gestes.size(), 1u);
      EXPECT_EQ(r.Dernier().type, *c.echap ? TypeGeste::Clic : TypeGeste::Fermeture);
      EXPECT_EQ(r.Dernier().controle, c.echap);
    }
    // A cancel button the window hides leaves Esc to the close box.
    if (c.echap && *c.echap) {
      f.Applique(Copie(c.fenetre, {VisibleSi(c.echap, false)}));
      touche(f, VK_ESCAPE);
      EXPECT_EQ(r.Dernier().type, TypeGeste::Fermeture);
    }
    ShowWindow(f.Hwnd(), SW_HIDE);
  }
  // The console's links: the first line of each takes the focus, and Enter
  // or Space clicks it.
  Recu r;
  FenetreWin32 f("Controle", r.Envoi());
  ShowWindow(f.Hwnd(), SW_SHOW);
  for (const char* lien : {"Label29", "Label15"}) {
    HWND h = f.Controle(lien);
    EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) << lien;
    for (WPARAM vk : {VK_RETURN, VK_SPACE}) {
      r.gestes.clear();
      SetFocus(h);
      MSG bas{h, WM_KEYDOWN, vk, 1, 0, {}}, haut{h, WM_KEYUP, vk, 0xC0000001, 0, {}};
      if (!IsDialogMessageW(f.Hwnd(), &bas)) DispatchMessageW(&bas);
      if (!IsDialogMessageW(f.Hwnd(), &haut)) DispatchMessageW(&haut);
      ASSERT_EQ(r.gestes.size(), 1u) << lien << " " << vk;
      EXPECT_EQ(r.Dernier().type, TypeGeste::Clic);
      EXPECT_EQ(r.Dernier().controle, lien);
    }
  }
  ShowWindow(f.Hwnd(), SW_HIDE);
}

// Moved to a monitor at twice the scale, a window takes the place suggested
// and its parts double.
TEST(BureauWin32, UnChangementDEchelleAgranditToutLeDialogue) {
  Recu r;
  FenetreWin32 f("pref", r.Envoi());
  const UINT avant = dpi::DeFenetre(f.Hwnd());
  RECT b0, b1, w0, w1;
  auto lit = [&](RECT& b, RECT& w) {
    GetWindowRect(f.Controle("Command1"), &b);
    MapWindowPoints(nullptr, f.Hwnd(), reinterpret_cast<POINT*>(&b), 2);
    GetWindowRect(f.Hwnd(), &w);
  };
  lit(b0, w0);
  RECT suggere{w0.left, w0.top, w0.left + 2 * (w0.right - w0.left), w0.top + 2 * (w0.bottom - w0.top)};
  SendMessageW(f.Hwnd(), WM_DPICHANGED, MAKEWPARAM(avant * 2, avant * 2), reinterpret_cast<LPARAM>(&suggere));
  lit(b1, w1);
  EXPECT_EQ(w1.right - w1.left, suggere.right - suggere.left);
  EXPECT_EQ(w1.bottom - w1.top, suggere.bottom - suggere.top);
  EXPECT_EQ(b1.left, 2 * b0.left);
  EXPECT_EQ(b1.top, 2 * b0.top);
  EXPECT_EQ(b1.right - b1.left, 2 * (b0.right - b0.left));
  LOGFONTW p0{}, p1{};
  FenetreWin32 g("pref", r.Envoi());
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(g.Controle("Command1"), WM_GETFONT, 0, 0)), sizeof p0, &p0);
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(f.Controle("Command1"), WM_GETFONT, 0, 0)), sizeof p1, &p1);
  EXPECT_EQ(p1.lfHeight, 2 * p0.lfHeight);
}

TEST(BureauWin32, LesListesEtLeChoixDesDossiers) {
  Recu r;
  FenetreWin32 a("Annonces", r.Envoi());
  ValeursControles annonces;
  AjouteListe(annonces, "Listedesannonces", {"un", "deux"}, 2);
  a.Applique(Copie("Annonces", annonces));
  HWND l = a.Controle("Listedesannonces");
  EXPECT_EQ(SendMessageW(l, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(l, LB_GETCURSEL, 0, 0), 1);
  SendMessageW(a.Hwnd(), WM_COMMAND, MAKEWPARAM(a.LienDe("Listedesannonces")->id, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(l));
  EXPECT_EQ(r.Dernier().type, TypeGeste::Clic);
  EXPECT_EQ(r.Dernier().valeur, 2);

  namespace fs = std::filesystem;
  const fs::path racine = fs::temp_directory_path() / "melo-dossiers";
  fs::remove_all(racine);
  fs::create_directories(racine / "data" / "B");
  fs::create_directories(racine / "data" / "a");
  FenetreWin32 d("DirPathShell", r.Envoi());
  d.Applique(Copie("DirPathShell", {{"Dir1", (racine / "data").string()}}));
  const auto& chemins = d.Chemins("Dir1");
  ASSERT_GE(chemins.size(), 3u);
  EXPECT_EQ(fs::path(chemins[d.LigneCourante("Dir1") - 1]), racine / "data");
  EXPECT_EQ(fs::path(chemins[chemins.size() - 2]).filename(), "a");
  EXPECT_EQ(fs::path(chemins.back()).filename(), "B");
  HWND dl = d.Controle("Dir1");
  SendMessageW(dl, LB_SETCURSEL, chemins.size() - 1, 0);
  SendMessageW(d.Hwnd(), WM_COMMAND, MAKEWPARAM(d.LienDe("Dir1")->id, LBN_DBLCLK), reinterpret_cast<LPARAM>(dl));
  EXPECT_EQ(r.Dernier().type, TypeGeste::DoubleClic);
  EXPECT_EQ(r.Dernier().texte, chemins.back());
  fs::remove_all(racine);
}

TEST(BureauWin32, LeBureauEtLesFenetresDuProgrammeNeSontPasUneSalle) {
  Recu r;
  FenetreWin32 f("ConnexMan", r.Envoi());
  SetWindowPos(f.Hwnd(), HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  RECT w;
  GetWindowRect(f.Hwnd(), &w);
  SetCursorPos(w.left + 40, w.top + 60);
  EXPECT_NE(SystemeFenetresWin32().FenetreSousPointeur(), 0u);
  EXPECT_EQ(SystemeFenetresWin32(true).FenetreSousPointeur(), 0u);
  ShowWindow(f.Hwnd(), SW_HIDE);
  // Where no window is: nothing.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  if (HWND h = WindowFromPoint({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
      !h || h == GetDesktopWindow()) {
    EXPECT_EQ(SystemeFenetresWin32().FenetreSousPointeur(), 0u);
  }
}

TEST(BureauWin32, LaMainDuDossierDuProgrammeOuLaMainStandard) {
  namespace fs = std::filesystem;
  const fs::path d = fs::temp_directory_path() / "melo-main";
  fs::remove_all(d);
  fs::create_directories(d);
  hote::Journal j;
  const HCURSOR standard = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
  EXPECT_EQ(BureauWin32(d, j, false).Main(), standard) << "no H_MOVE.CUR";
  std::ofstream(d / "H_MOVE.CUR", std::ios::binary) << "pas un curseur";
  EXPECT_EQ(BureauWin32(d, j, false).Main(), standard) << "an unreadable H_MOVE.CUR";
  fixtures::EcritCurseurMain(d / "H_MOVE.CUR");
  const HCURSOR main = BureauWin32(d, j, false).Main();
  EXPECT_NE(main, nullptr);
  EXPECT_NE(main, standard);
  fs::remove_all(d);
}

}  // namespace
}  // namespace melo::bureau
