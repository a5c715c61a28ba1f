#pragma once
// The start window's connection: learn the bot's nickname from its start line
// and start the bot.
#include <string>

#include "app/Fenetre.h"

namespace melo {

class Melorama;

// The start window Principale is this model: its button, its texts.
class Connexion : public Fenetre {
 public:
  explicit Connexion(Melorama& m) : m_(m) { Visible = true; }
  const char* Nom() const override { return "Principale"; }
  std::string Caption() const override { return "Melorama"; }
  ValeursControles Controles() const override;
  // The button; the close box ends the program.
  void Evenement(const Geste& g) override;

  bool SalleConnectee = false;
  std::string PseudoRobot;
  bool PseudoTrouve = false;
  std::string LegendeBouton;  // caption of Connexionroom, set by the constructor of Melorama

  std::string LigneDemarrage() const;
  void Connexionroom_Click();
  void Connexion_();  // `Connexion` of the start window

 private:
  Melorama& m_;
};

}  // namespace melo
