#pragma once
// The start window's connection: learn the bot's nickname from its start line
// and start the bot.
#include <string>

namespace melo {

class Melorama;

class Connexion {
 public:
  explicit Connexion(Melorama& m) : m_(m) {}

  bool SalleConnectee = false;
  std::string PseudoRobot;
  bool PseudoTrouve = false;
  bool FenetreDemarrageVisible = true;
  std::string LegendeBouton;  // caption of Connexionroom, set by the constructor of Melorama

  std::string LigneDemarrage() const;
  void Connexionroom_Click();
  void Connexion_();  // `Connexion` of the start window

 private:
  Melorama& m_;
};

}  // namespace melo
