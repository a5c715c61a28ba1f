// Writes a generated music library into a folder:
//   melorama-fixtures demo|decouverte|test|courte|endurance|curseur|grande DIR
// The demonstration folder also gets the hand pointer of the attach form;
// "decouverte" is the small library the program carries for --demo;
// "curseur" writes that pointer alone (the Windows packages carry it);
// "grande" is the 25,000-title library of the catalogue page.
#include <cstdio>
#include <string>

#include "fixtures/CurseurMain.h"
#include "fixtures/GrandeBibliotheque.h"
#include "fixtures/Mp3Factice.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: melorama-fixtures demo|decouverte|test|courte|endurance|curseur|grande DIR\n");
    return 2;
  }
  const std::string genre = argv[1];
  try {
    if (genre == "demo") {
      melo::fixtures::CreeBibliothequeDemo(argv[2]);
      melo::fixtures::EcritCurseurMain(std::filesystem::path(argv[2]) / "H_MOVE.CUR");
    } else if (genre == "decouverte") {
      melo::fixtures::CreeBibliothequeDecouverte(argv[2]);
    } else if (genre == "test") {
      melo::fixtures::CreeBibliothequeTest(argv[2]);
    } else if (genre == "curseur") {
      std::filesystem::create_directories(argv[2]);
      melo::fixtures::EcritCurseurMain(std::filesystem::path(argv[2]) / "H_MOVE.CUR");
    } else if (genre == "grande") {
      melo::fixtures::CreeGrandeBibliotheque(argv[2]);
    } else if (genre == "courte") {
      melo::fixtures::CreeBibliothequeCourte(argv[2]);
    } else if (genre == "endurance") {
      melo::fixtures::CreeBibliothequeEndurance(argv[2]);
    } else {
      std::fprintf(stderr, "melorama-fixtures: unknown library '%s'\n", argv[1]);
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "melorama-fixtures: %s\n", e.what());
    return 1;
  }
  return 0;
}
