// Each control is written once by hand, in melorama.rc; its name and
// identifier come from there, its kind from the list of windows.
#include "desktop/win32/TableControles.h"

#include <sstream>
#include <string>

#include "ControlesRc.h"

namespace melo::bureau {
namespace {

// Positional fields: points, gras, italique, souligne, couleur. Colours are COLORREF values, in
// blue-green-red byte order.
constexpr Apparence kGras{0, true};
constexpr Apparence kValeur{0, false, false, false, 0x7a3000};
constexpr Apparence kLien{0, false, false, true, 0xad4506};

// Each entry lists its controls separated by spaces; ApparenceDe returns the first entry that
// names a control.
constexpr ApparenceNommee kApparences[] = {
    {"Principale", "Titre", {22, true, true, false, 0x9a1b6a}},
    {"Principale", "TexteStocke", {0, false, false, false, 0x444444}},
    {"Controle", "Label3 Label4 Label5 Label10 Label14", kGras},
    {"Controle", "Titre interprete Album Label11 Duree Label9 Label8 Label13", kValeur},
    {"Controle", "Label29 Label19 Label15 Label18", kLien},
    {"Controle", "Label24", {0, false, false, false, 0x555555}},
    {"Controle", "Label20", {16, true, true, false, 0x9a1b6a}},
    {"Controle", "Label30", {14, true}},
    {"TesteMP3", "Label1", kGras},
    {"VisuTitres", "DebutRecherche Label1 RepAAfficher Label6", kGras},
    {"Annonces", "Label1", kGras},
};

Apparence ApparenceDe(std::string_view fenetre, std::string_view controle) {
  // Example: "Label3(2)" gives the base "Label3", so an array element takes its name's look; a
  // name without '(' stays whole because find returns npos.
  const std::string_view base = controle.substr(0, controle.find('('));
  for (const ApparenceNommee& a : kApparences) {
    if (fenetre != a.fenetre) continue;
    std::istringstream noms(a.controles);
    for (std::string n; noms >> n;)
      if (n == controle || n == base) return a.apparence;
  }
  // A control named in no entry keeps the dialog's font and the system colour.
  return {};
}

}  // namespace

std::span<const ControleRc> ControlesRc() { return kControlesRc; }

std::span<const ApparenceNommee> Apparences() { return kApparences; }

const std::vector<LienControle>& TableControles() {
  // Built once, on the first call; resource controls whose window or name the list of windows does
  // not describe are left out.
  static const std::vector<LienControle> table = [] {
    std::vector<LienControle> t;
    for (const ControleRc& c : kControlesRc) {
      const DescriptionFenetre* f = DescriptionDe(c.fenetre);
      const DescriptionControle* d = f ? f->Controle(c.controle) : nullptr;
      if (d) t.push_back({c.fenetre, c.controle, c.id, d->genre, ApparenceDe(c.fenetre, c.controle)});
    }
    return t;
  }();
  return table;
}

int IdDialogue(std::string_view fenetre) {
  for (const ControleRc& d : kDialoguesRc)
    if (fenetre == d.fenetre) return d.id;
  return 0;
}

Echappement ToucheEchap(std::string_view fenetre) {
  // The program's own windows are no dialogs to dismiss.
  for (const char* principale : {"Principale", "ConnexMan", "Controle"})
    if (fenetre == principale) return {false, nullptr};
  // Windows whose Esc clicks a named cancel button; any other dialog gets its close box (null).
  static const std::pair<const char*, const char*> annulations[] = {
      {"Annonces", "Annuler"},  // shown while a line is edited
      {"pref", "Command2"},
      {"ServeurListes", "cmdAnnuler"},
  };
  for (const auto& [nom, bouton] : annulations)
    if (fenetre == nom) return {true, bouton};
  return {true, nullptr};
}

}  // namespace melo::bureau
namespace melo::bureau {

// Linear scan, first match wins; the pointer stays valid because the table is a static that is
// never changed.
const LienControle* Lien(std::string_view fenetre, std::string_view controle) {
  for (const LienControle& l : TableControles())
    if (fenetre == l.fenetre && controle == l.controle) return &l;
  return nullptr;
}

const LienControle* LienParId(std::string_view fenetre, int id) {
  for (const LienControle& l : TableControles())
    if (fenetre == l.fenetre && id == l.id) return &l;
  return nullptr;
}

}  // namespace melo::bureau
