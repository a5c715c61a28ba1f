#pragma once
// The boundary to the client's room window: the handles found at attach time
// and the operations every other part uses to talk to the room.
#include <string>

#include "roomlink/SystemeFenetres.h"

namespace melo {

class Melorama;

class LiaisonSalle {
 public:
  // Bound on the talk-button loops: a client whose buttons never change must
  // not freeze the bot. PrendMicro presses at most this many times;
  // LibereMicro gives up after this many one-second passes.
  static constexpr int kPressionsMaxPrise = 20;
  static constexpr int kPassesMaxLiberation = 5;

  explicit LiaisonSalle(Melorama& m) : m_(m) {}

  Hwnd FenetreSalle = 0, FenetreChat = 0, ZoneSaisie = 0, BoutonEnvoi = 0, BoutonParler = 0, BoutonParler2 = 0;
  std::string DerniereLigneEnvoyee;
  bool MicroPris = false;

  void EnvoieLigne(const std::string& texte);
  void Sendperso(const std::string& dequi, const std::string& textmsg);
  std::string LitTexteChat();
  bool MicroOccupe();
  void PrendMicro();
  void LibereMicro();
  void MetDessus(Hwnd fenetre);
  void EnleveDessus(Hwnd fenetre);

 private:
  void PoseEtEnvoie(const std::string& texte);
  Melorama& m_;
};

}  // namespace melo
