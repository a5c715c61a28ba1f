#pragma once
// The window "Serveur de listes", opened from the console's menu "Actions":
// the list server's definition edited in clear, tried without uploading
// anything, and stored encrypted in melorama.ini as the DefinitionListes
// line. The password is never shown back: an empty box keeps the stored one.
#include <string>
#include <string_view>

#include "app/Fenetre.h"
#include "app/Saisie.h"

namespace melo {

class Melorama;

// "host" or "host:PORT" (an IPv6 address in brackets) into its parts; false
// when the host cannot be one or the port is not 1 to 65535.
bool CoupeHotePort(const std::string& texte, std::string& hote, int& port);

class ServeurListes : public Fenetre {
 public:
  explicit ServeurListes(Melorama& m) : m_(m) {}
  const char* Nom() const override { return "ServeurListes"; }
  std::string Caption() const override { return "Serveur de listes"; }
  ValeursControles Controles() const override;
  void Evenement(const Geste& g) override;

  TexteSaisi txtServeur, txtUtilisateur, txtMotDePasse, txtAdresse, txtRepertoire;
  std::string lblResultat;  // what "Tester" found, or why a field is refused

  void Ouverture();  // the console's menu entry; brings it to the front when open
  void cmdTester_Click();
  void cmdEnregistrer_Click();
  void cmdAnnuler_Click() { Ferme(); }
  void Fermeture() { Ferme(); }

 private:
  struct Definition {
    std::string hote;
    int port = 21;
    std::string utilisateur, motDePasse, adresse, repertoire;
  };
  // The boxes checked; false with the reason in lblResultat.
  bool Lit(Definition& d);
  std::string Masque(std::string texte, const Definition& d) const;
  std::string Echec(const std::string& etape, const Definition& d) const;
  void Ferme();
  void Actualise();
  Melorama& m_;
  std::string motDePasseStocke_;
};

}  // namespace melo
