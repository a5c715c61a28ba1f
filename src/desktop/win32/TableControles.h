#pragma once
// The one table binding each window's controls, by the names the models use
// (app/ListeFenetres.h), to the identifiers of the dialogs in melorama.rc.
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

struct LienControle {
  const char* fenetre;
  const char* controle;
  int id;  // the control's identifier in its dialog; a menu entry's command
  GenreControle genre;
  const char* cadre;  // the frame it moves with, "" for none
  Apparence apparence{};
};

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
