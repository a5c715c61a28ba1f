#pragma once
// A model of the client's room window: a container with a rich-edit chat, an
// input box and nine buttons. Pressing the send button posts the input box's
// text; the eighth and ninth buttons carry the talk state. Used by the
// scenario runner, the tests and the desktop demonstration room.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "app/BoucleEvenements.h"
#include "roomlink/SystemeFenetres.h"

namespace melo {

class SalleSimulee : public SystemeFenetres {
 public:
  // Window handles of the model.
  static constexpr Hwnd kSalle = 100, kChat = 101, kSaisie = 102, kPremierBouton = 110, kAutre = 120;

  explicit SalleSimulee(BoucleEvenements& boucle, std::string pseudoRobot = "Robot");

  // What happens in the room, for the transcript: "ROOM text", "PM nick text",
  // "TALK on", "TALK off". Texts in Windows-1252.
  std::function<void(const std::string&)> Evenement;
  // Called after each line the bot posts in the room (not private messages).
  std::function<void()> ApresLigneRobot;
  // Called whenever the talk passes to someone else (the talk buttons change).
  std::function<void()> ApresChangementParole;
  // Called after each change of the chat text, of the talk or of the window,
  // for a view of the room (roomlink/win32/SalleWin32).
  std::function<void()> Changement;

  // As a real client does, keep only about this many rows, dropping the
  // oldest a quarter at a time (0: keep everything). A room that runs for
  // days then costs what it cost in its first hour.
  size_t LignesMax = 0;
  static constexpr size_t kLignesClient = 500;  // the demonstration rooms' choice

  // The room as users see it.
  void AjouteLigne(const std::string& ligne);  // a line from the room (CR LF added)
  void Efface();                               // the chat text is emptied
  void Ferme();                                // the room window closes for good
  // `pseudo` holds the talk for `ms` from now; while the bot talks, the turn
  // starts when the bot's ends.
  void Parle(const std::string& pseudo, int64_t ms);
  bool RobotParle() const { return parleur_ == Parleur::Robot; }
  bool AutreParle() const { return parleur_ == Parleur::Autre; }
  const std::string& PseudoRobot() const { return pseudoRobot_; }
  void FixePseudo(std::string pseudo) { pseudoRobot_ = std::move(pseudo); }
  const std::string& TexteChat() const { return chat_; }
  const std::string& TexteSaisie() const { return saisie_; }
  void PointeSur(Hwnd h) { sousPointeur_ = h; }
  bool Dessus(Hwnd h) const;

  // SystemeFenetres
  void FixeTexte(Hwnd h, const std::string& texte) override;
  long LongueurTexte(Hwnd h) override;
  std::string LitTexte(Hwnd h, long max) override;
  void BoutonEnfonce(Hwnd h) override;
  void BoutonRelache(Hwnd h) override;
  bool EstActive(Hwnd h) override;
  Hwnd EnfantSuivant(Hwnd parent, Hwnd apres, const std::string& classe) override;
  Hwnd FenetreSousPointeur() override { return sousPointeur_; }
  void Dessus(Hwnd h, bool dessus) override;

 private:
  enum class Parleur { Personne, Robot, Autre };
  struct Tour {
    std::string pseudo;
    int64_t fin;
  };

  bool Existe(Hwnd h) const;
  void Envoie();
  void BasculeParoleRobot();
  void DonneParole(Parleur p);
  void TourSuivant();
  void Signale(const std::string& e) {
    if (Evenement) Evenement(e);
  }
  void Change() {
    Elague();
    if (Changement) Changement();
  }
  void Elague();

  BoucleEvenements& boucle_;
  std::string pseudoRobot_;
  std::string chat_;
  size_t lignes_ = 0;  // rows in chat_
  std::string saisie_;
  bool ferme_ = false;
  Hwnd sousPointeur_ = kSalle;
  Hwnd enfonce_ = 0;
  Parleur parleur_ = Parleur::Personne;
  int64_t finAutre_ = 0;
  std::deque<Tour> attente_;
  uint64_t generation_ = 0;
  std::uint64_t dessus_ = 0;  // bit i: window kSalle + i kept above
};

}  // namespace melo
