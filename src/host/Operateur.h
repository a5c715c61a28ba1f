#pragma once
// What a script does with the real windows, as an operator's hands and eyes,
// and what other users do in the demonstration room. Each front end does it
// with its own widgets. Every call comes from the script's thread; the front
// end acts on its windows' thread and returns once done. Windows and
// controls are named as in app/ListeFenetres.h; texts are UTF-8.
#include <filesystem>
#include <string>
#include <vector>

namespace melo::hote {

class Operateur {
 public:
  virtual ~Operateur() = default;
  virtual bool Visible(const std::string& fenetre) = 0;
  virtual bool ControleVisible(const std::string& fenetre, const std::string& controle) = 0;
  virtual bool ControleActif(const std::string& fenetre, const std::string& controle) = 0;
  // A click as the mouse gives it (press and release over the control): a
  // button, a check box, a label, a box.
  virtual void Clique(const std::string& fenetre, const std::string& controle) = 0;
  virtual void Menu(const std::string& fenetre, const std::string& controle) = 0;
  // Keys typed over what a box holds; Enter in a box.
  virtual void Tape(const std::string& fenetre, const std::string& controle, const std::string& texte) = 0;
  virtual void Entree(const std::string& fenetre, const std::string& controle) = 0;
  // A click, or a double click, on line n (from 1) of a list; false when it has no such line.
  virtual bool Ligne(const std::string& fenetre, const std::string& controle, int n, bool deux) = 0;
  // A scroll bar's thumb moved to `valeur` and released.
  virtual void Deplace(const std::string& fenetre, const std::string& controle, int valeur) = 0;
  // What a control shows: its text; "1"/"0" for a check box; a scroll
  // bar's position.
  virtual std::string Lit(const std::string& fenetre, const std::string& controle) = 0;
  virtual void Ferme(const std::string& fenetre) = 0;  // the title bar's close box
  // A drop-down's entries, or a folder list's folders (native paths), and
  // the one chosen (from 1; 0 for none); choosing entry n, opening folder line n.
  virtual std::vector<std::string> Entrees(const std::string& fenetre, const std::string& controle) = 0;
  virtual int Courante(const std::string& fenetre, const std::string& controle) = 0;
  virtual void ChoisitEntree(const std::string& fenetre, const std::string& controle, int n) = 0;
  // The drag with the display's pointer: pressed on the attach form, moved
  // onto the demonstration room's title strip (or its chat), released.
  virtual void Glisse(bool surTitre) = 0;
  // PNG pictures: the screen, or one window as it draws itself.
  virtual bool Capture(const std::filesystem::path& png) = 0;
  virtual bool CaptureFenetre(const std::string& fenetre, const std::filesystem::path& png) = 0;
  // A round trip to the windows' thread: how long they take to answer.
  virtual void Ping() = 0;
};

// The demonstration room, where scripts act as other users. Texts in Windows-1252.
class SalleScript {
 public:
  virtual ~SalleScript() = default;
  virtual std::string PseudoRobot() = 0;
  virtual void FixePseudoRobot(const std::string& pseudo) = 0;
  virtual void AjouteLigne(const std::string& ligne) = 0;  // a line in the chat
  virtual void Efface() = 0;                               // clear
  virtual void Ferme() = 0;                                // gone: the room window closes
  virtual void Parle(const std::string& pseudo, int64_t ms) = 0;  // another user holds the talk
};

}  // namespace melo::hote
