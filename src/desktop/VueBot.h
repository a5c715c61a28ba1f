#pragma once
// What the windows show of the engine: a copy taken on the engine's thread
// when its state is settled, handed to the windows' thread. Texts in
// Windows-1252, as the engine holds them.
#include <string>
#include <vector>

namespace melo {
class Melorama;
}

namespace melo::bureau {

struct VueBot {
  // Start window and attach form.
  bool principaleVisible = true;
  std::string legende;
  bool attacheVisible = false;
  // Console.
  bool consoleVisible = false;
  std::string Label3, Label4, Label5, Label14, Titre, interprete, Album, Duree, Label11, Label8, Label13, Label9,
      Label24, Label26, ValeurVolume, Text1, Text2, Text3;
  int ScrollVolume = 50;
  bool Check1 = false, PeriodeVisible = false, Check2 = false, SilenceVisible = false;
  bool MarqueOui = false, MarqueNon = false;
  int Frame1Top = 8000, Hauteur = 8430;
  // The script's `state` and `queue` lines, and how many connection
  // procedures have returned (the script's `start` waits for one more).
  std::vector<std::string> etat, file;
  int connexionsTerminees = 0;

  bool operator==(const VueBot&) const = default;
};

VueBot PrendVue(const Melorama& m, bool attacheVisible, int connexionsTerminees,
                const std::string& dossierProgramme);

}  // namespace melo::bureau
