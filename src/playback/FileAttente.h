#pragma once
// The request queue: titles waiting to be played, entry 1 next.
#include <array>
#include <cstdint>
#include <string>

namespace melo {

class Melorama;

// Requesters with a special meaning: the operator's console and the
// automatic mode's picks (with its leading space).
inline constexpr char kDemandeurConsole[] = "opr en console";
inline constexpr char kDemandeurAuto[] = " Mode automatique";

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

  // The console texts of a queued title's path (CheminRelatif), in
  // Windows-1252 with the program's backslash separator.
  static std::string RelatifSimple(const std::string& nom, const std::string& fichier);
  static std::string RelatifPlage(const std::string& nom, const std::string& fichier);
  static std::string RelatifAutoRepertoire(const std::string& lettre, const std::string& fichier);

 private:
  int ListeRepertoireDeLettre(char lettre);
  // The slot of a new request: entry 1 in automatic mode (which it ends),
  // else the next free one; 0 when the table is full.
  int ChoisitPlace();
  // Fills entry p from the file's title information. `nonRenseigne`: an
  // empty text becomes "Non renseigné".
  void Remplit(int p, const std::string& chemin, const std::string& demandeur, const std::string& selection,
               const std::string& relatif, bool nonRenseigne);

  Melorama& m_;
};

}  // namespace melo
