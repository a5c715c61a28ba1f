#pragma once
// The request queue: titles waiting to be played, entry 1 next.
#include <array>
#include <cstdint>
#include <string>

namespace melo {

class Melorama;

struct EntreeAttente {
  std::string Demandeur, Chemin, Titre, Artiste, Album, Duree, Selection, CheminRelatif;
};

class FileAttente {
 public:
  static constexpr int kCapacite = 50;

  explicit FileAttente(Melorama& m) : m_(m) {}

  std::array<EntreeAttente, kCapacite + 1> ListeAttente;  // [0] unused
  int16_t NbAttente = 0;
  int16_t NbEffaces = 0;

  void DemandeTitre(const std::string& selection, const std::string& demandeur);
  void DemandePlage(char lettre, int16_t premier, int16_t dernier, const std::string& demandeur);
  void effaceproguser(const std::string& user);
  void DefileTete();

 private:
  Melorama& m_;
};

}  // namespace melo
