#pragma once
// Chat polling, line classification, the command interpreter and the
// listing replies.
#include <string>

namespace melo {

class Melorama;

class Chat {
 public:
  explicit Chat(Melorama& m) : m_(m) {}

  std::string DerniereLigneVue;
  bool MessagePrive = false;

  void boucle_Timer();
  void traiteligne(std::string ligne);
  void traitecommande(const std::string& commande, const std::string& dequi, const std::string& ligne);
  void affichelistefichiersseule(const std::string& dequi);

 private:
  Melorama& m_;
};

}  // namespace melo
