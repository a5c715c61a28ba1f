#pragma once
// Ends the other running copies of the program at start-up, so that only one
// copy drives a room from one desktop. Only the desktop program calls it.
#include <cstdint>
#include <string>
#include <vector>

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
  // exactly the program's own. Never reports an error.
  void TermineAutresInstances(Fenetre fenetre);
  // The executable file name of the window's process, or
  // "[Pas d'exécutable trouvé]" (Windows-1252); also sets PidCourant.
  std::string NomExecutable(Fenetre fenetre);
  // Fills TablePids and NbInstances with the processes of the same user whose
  // executable file name equals `nom` (case counts).
  void ListeInstances(const std::string& nom);
  // True when the process was ended.
  bool TermineProcessus(uint32_t pid);
};

}  // namespace melo
