#pragma once
// Ends the other running copies of the program at start-up, so that only one
// copy drives a room from one desktop. Only the desktop program calls it.
// The system calls live in support/linux and support/win32.
#include <cstdint>
#include <string>
#include <vector>

#include "support/Texte.h"

namespace melo {

class GestionInstance {
 public:
  // Window handle of the start window (HWND on Windows). Elsewhere the
  // window always belongs to the calling process and the value is unused.
  using Fenetre = uintptr_t;

  uint32_t PidCourant = 0;
  std::vector<uint32_t> TablePids;  // matching processes, the own one included
  int NbInstances = 0;

  // Ends every other process of the same user whose executable file name is
  // exactly the program's own (without regard to case on Windows, as its
  // file names are). Never reports an error.
  void TermineAutresInstances(Fenetre fenetre) {
    const std::string nom = NomExecutable(fenetre);
    ListeInstances(nom);
    if (NbInstances <= 1) return;
    for (uint32_t pid : TablePids) {
      if (pid != PidCourant) TermineProcessus(pid);
    }
  }
  // The executable file name of the window's process, or
  // "[Pas d'exécutable trouvé]" (Windows-1252); also sets PidCourant.
  std::string NomExecutable(Fenetre fenetre);
  // Fills TablePids and NbInstances with the processes of the same user whose
  // executable file name equals `nom` (case counts, except on Windows).
  void ListeInstances(const std::string& nom);
  // True when the process was ended.
  bool TermineProcessus(uint32_t pid);

  static std::string PasDExecutable() { return texte::A("[Pas d'exécutable trouvé]"); }
};

}  // namespace melo
