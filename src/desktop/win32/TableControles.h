#pragma once
// Each window's controls by the names the models use (app/ListeFenetres.h),
// with the identifiers melorama.rc gives them (IDC_<window>_<control>,
// numbered at build time by NumeroteControles.cmake), their kind from the
// list of windows and the look of the few labels that have one of their own.
#include <span>
#include <string_view>
#include <vector>

#include "app/ListeFenetres.h"

namespace melo::bureau {

// How a label looks in the form it comes from.
struct Apparence {
  int points = 0;  // 0: the dialog's font
  bool gras = false, italique = false, souligne = false;
  long couleur = -1;  // COLORREF, -1: the system's
};

// A dialog ("" for control) or a control as melorama.rc names it.
struct ControleRc {
  const char* fenetre;
  const char* controle;
  int id;
};
std::span<const ControleRc> ControlesRc();

// The labels' own looks, by window and control names (space-separated); an
// array's elements take the look given to its name without index.
struct ApparenceNommee {
  const char* fenetre;
  const char* controles;
  Apparence apparence;
};
std::span<const ApparenceNommee> Apparences();

struct LienControle {
  const char* fenetre;
  const char* controle;
  int id;  // the control's identifier in its dialog; a menu entry's command
  GenreControle genre;
  Apparence apparence{};
};

// The controls of melorama.rc that the list of windows knows.
const std::vector<LienControle>& TableControles();

// What Esc stands for in a window: a click on its cancel button while that
// can be clicked, else on its close box; nothing when not active.
struct Echappement {
  bool active;
  const char* bouton;  // null: the close box
};
Echappement ToucheEchap(std::string_view fenetre);

// The dialog resource of a window; 0 for a name that is none.
int IdDialogue(std::string_view fenetre);
const LienControle* Lien(std::string_view fenetre, std::string_view controle);
const LienControle* LienParId(std::string_view fenetre, int id);

}  // namespace melo::bureau
