#pragma once
// Chat polling, line classification, the command interpreter and the
// listing replies.
#include <string>
#include <string_view>
#include <vector>

#include "chat/LignesChat.h"

namespace melo {

class Melorama;

class Chat {
 public:
  // New lines one poll takes; beyond, the backlog is skipped.
  static constexpr size_t kMaxNouvellesLignes = 300;
  static constexpr size_t kTailleMorceau = 250;  // listing chunks, in characters

  explicit Chat(Melorama& m) : m_(m) {}

  std::string DerniereLigneVue;  // the newest line the poll has read
  RepereChat RepereVu;           // where that line ends in the chat text
  bool MessagePrive = false;

  // Every complete line of `texte` counts as read: the poll takes only what
  // comes after them.
  void MarqueCommeVu(std::string_view texte);

  void boucle_Timer();
  void traiteligne(std::string ligne);
  void traitecommande(const std::string& commande, const std::string& dequi, const std::string& ligne);
  void affichelistefichiersseule(const std::string& dequi);

 private:
  // One call of traitecommande: the command as typed, its upper-cased word C,
  // the handled mark, and whether the call has ended.
  struct Appel {
    const std::string& commande;
    const std::string& dequi;
    std::string C;
    bool traitee = false;
    bool finie = false;
  };
  using Action = void (Chat::*)(Appel&);
  struct LigneTable {
    const char* mot;
    bool exact;
    int prive;  // -1: anywhere, 0: in the room only, 1: in private only
    Action action;
  };
  static const LigneTable kTable[];

  void Traitebuffer(std::string_view texte);
  void Classe(std::string& ligne);

  // Classification steps; false when the line cannot be cut.
  bool RetireGroupe(std::string& ligne);
  bool MessagePriveAnglais(std::string& ligne);
  bool MessagePriveFrancais(std::string& ligne);
  void MicroBloqueDebloque(const std::string& ligne);
  void VoixRefusee();
  bool Arrivee(const std::string& ligne);

  // Commands.
  bool Correspond(const LigneTable& l, const Appel& a) const;
  void ListeTotale(Appel& a);
  void Mic();
  void Att(Appel& a);
  void DelprogSalle(Appel& a);
  void DelprogPrive(Appel& a);
  void VolumePlus(Appel& a);
  void VolumeMoins(Appel& a);
  void AfficheVolume(int w);
  void Liste(Appel& a);
  void Stop(Appel& a);
  void Aide(Appel& a);
  void Reprise(Appel& a);
  void Auto(Appel& a);
  void EnCours(Appel& a);
  void Skip(Appel& a);
  void Selection(Appel& a);
  void Cherche(Appel& a);

  Melorama& m_;
};

}  // namespace melo
