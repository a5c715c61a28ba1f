#pragma once
// The demonstration room as a program of its own (melorama-salle.exe): the
// room window (SalleWin32 in front of a SalleSimulee) that the bot, in
// another process, reaches as it reaches the client's, beside a panel where
// the operator acts as other users, as in the desktop program's room.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "demo/win32/BoucleMessages.h"
#include "roomlink/SalleSimulee.h"
#include "roomlink/win32/SalleWin32.h"

namespace melo {

class SalleDemoWin32 {
 public:
  // `pseudoRobot`: the bot's nickname in the room, in UTF-8. `partenaire`:
  // the window of the program that started the room for its scripts (an
  // HWND, or null): it gets the room's events and acts as other users,
  // through WM_COPYDATA.
  explicit SalleDemoWin32(const std::string& pseudoRobot, void* partenaire = nullptr);
  ~SalleDemoWin32();
  SalleDemoWin32(const SalleDemoWin32&) = delete;
  SalleDemoWin32& operator=(const SalleDemoWin32&) = delete;

  // The message loop, until the window closes; the program's exit status.
  int Boucle();

  // Called by the panel's dialog procedure.
  void Commande(int id);
  // A partner's request (WM_COPYDATA): its code and Windows-1252 text.
  void Demande(uintptr_t code, const std::string& texte);

 private:
  void AgitCommeAutre(std::string_view action);
  std::string TexteDe(int id) const;  // a panel box's text in Windows-1252
  std::string Pseudo() const;

  BoucleMessages boucle_;
  SalleSimulee modele_;
  void* fenetre_ = nullptr;  // HWND: the top-level window
  void* panneau_ = nullptr;  // HWND: the panel's dialog
  void* partenaire_ = nullptr;  // HWND
  std::unique_ptr<SalleWin32> salle_;
};

}  // namespace melo
