#pragma once
// Every window of the program and its controls, by the names the models use:
// the one list each front end's forms follow, and the tests check them against.
#include <string>
#include <string_view>
#include <vector>

namespace melo {

// What kind of control it is, so that a front end knows how to show a value
// and which gestures it gives.
enum class GenreControle { Etiquette, Image, Bouton, Case, Option, Saisie, Liste, Combo, Dossiers, Defilement, Cadre, Menu };

struct DescriptionControle {
  std::string nom;  // an element of a control array is "Label1(3)"
  GenreControle genre;
};

struct DescriptionFenetre {
  std::string nom;
  std::vector<DescriptionControle> controles;
  const DescriptionControle* Controle(std::string_view nom) const;
};

const std::vector<DescriptionFenetre>& ListeFenetres();
// Null for a name that is no window of the program.
const DescriptionFenetre* DescriptionDe(std::string_view fenetre);

}  // namespace melo
