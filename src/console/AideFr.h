#pragma once
// The help window AideFr: how the music library is laid out.
#include <string>

#include "app/Fenetre.h"

namespace melo {

class Dialogues;

class AideFr : public Fenetre {
 public:
  explicit AideFr(Dialogues& d) : d_(d) {}
  const char* Nom() const override { return "AideFr"; }
  std::string Caption() const override;
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;
  bool Dessus() const override { return true; }  // each time it becomes active

  void Ouverture();  // the console's menu "Aide"
  void Fermeture();  // its close button

 private:
  Dialogues& d_;
};

}  // namespace melo
