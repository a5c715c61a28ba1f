#pragma once
// A room window of our own, for the tests and the demonstration room: real
// Win32 windows laid out as the client's room window is (a container whose
// direct children are a label, a "RichEdit20W" chat, an "Edit" input line and
// nine "Button"s, under a title strip it paints), behaving as the simulated
// room does. The simulated room is the model: a click on a
// button goes to it, and each of its changes is shown in the windows (chat
// text, talk buttons enabled or not, the window closed). The program reaches
// the windows through the user32 calls only.
#include <cstdint>
#include <string>

#include "roomlink/SalleSimulee.h"
#include "roomlink/win32/SystemeFenetresWin32.h"

namespace melo {

class SalleWin32 {
 public:
  // A top-level window, or a child of `parent` at (x, y). Texts in UTF-8.
  explicit SalleWin32(SalleSimulee& modele, Hwnd parent = 0, int x = 40, int y = 40,
                      const std::string& titre = "Salle de test", const std::string& sujet = "Salle de test");
  ~SalleWin32();
  SalleWin32(const SalleWin32&) = delete;
  SalleWin32& operator=(const SalleWin32&) = delete;

  SystemeFenetresWin32& Fenetres() { return fenetres_; }
  Hwnd Salle() const { return salle_; }
  Hwnd Chat() const { return chat_; }
  Hwnd Saisie() const { return saisie_; }
  Hwnd Bouton(int n) const { return n >= 1 && n <= 9 ? boutons_[n - 1] : 0; }

  // The container's size, in pixels.
  static int Largeur();
  static int Hauteur();

  // Moves the real pointer over the container's title strip, or over the chat.
  void PointeSurSalle();
  void PointeSurChat();

  // Called by the container's window procedure.
  void Clic(Hwnd bouton);

 private:
  void Affiche();  // the model's state into the windows

  SalleSimulee& modele_;
  SystemeFenetresWin32 fenetres_;
  Hwnd salle_ = 0, etiquette_ = 0, chat_ = 0, saisie_ = 0;
  Hwnd boutons_[9] = {};
  std::string chatAffiche_;
  bool ferme_ = false;
};

}  // namespace melo
