#pragma once
// The operator's announcements (annonces.txt, section Texte), their rotation,
// and the greeting of newcomers.
#include <cstdint>
#include <string>
#include <vector>

namespace melo {

class Melorama;

class GestionAnnonces {
 public:
  explicit GestionAnnonces(Melorama& m) : m_(m) {}

  std::vector<std::string> ListeAnnonces{""};  // index 1..NbAnnonces
  int16_t NbAnnonces = 0;
  int16_t IndexAnnonce = 0;
  int16_t timer_annonce = 0;

  void litannonces();
  // The operator's switch: the rotation runs or stops.
  void Active(bool actives);
  void timerannonces_Timer();
  std::string TexteAccueil(const std::string& nom) const;

 private:
  Melorama& m_;
};

}  // namespace melo
