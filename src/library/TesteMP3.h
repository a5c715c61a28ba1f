#pragma once
// The verification window TesteMP3: a walk over the whole library showing, one
// title per tick of its 100 ms timer, what the room would be told about each
// file. Each step runs from the timer, so the chat, the player and the
// console go on between titles. Nothing is written and nothing is posted.
#include <string>
#include <vector>

#include "app/Fenetre.h"

namespace melo {

class Melorama;
class Minuterie;

class TesteMP3 : public Fenetre {
 public:
  explicit TesteMP3(Melorama& m);
  const char* Nom() const override { return "TesteMP3"; }
  std::string Caption() const override;
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;
  const char* Ancre() const override { return "Controle"; }

  std::string numero, Chemin, Titre, interprete, Album, Duree;
  bool Label1Visible = false;  // the end notice
  bool ArretVerif = false;     // "STOP" was pressed

  // The console's "Vérifier fichiers MP3": opens the window and starts the
  // walk, or brings a running verification to the front.
  void VerifieMP3();
  void Timer1_Timer();
  void Command1_Click();  // "STOP"
  // The title bar's close button: the walk stops with its window.
  void Fermeture();

 private:
  bool TitreSuivant();  // shows the next title; false after the last one
  void Ferme();
  void Actualise();

  Melorama& m_;
  Minuterie* timer1_;
  int repertoire_ = 0;  // j of the walk
  size_t titre_ = 0;    // k of the walk
  std::vector<std::string> titres_;  // the walk's own listing of directory j
};

}  // namespace melo
