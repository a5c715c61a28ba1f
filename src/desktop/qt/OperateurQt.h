/*
 * Declares the Qt implementation of both script interfaces: Operateur for windows and controls
 * named by strings (f for the window, c for the control), and SalleScript for the demonstration
 * room. It holds only a reference to the Bureau, which must outlive it; main builds the Bureau
 * first and passes this one object to the script twice, once for each interface.
 */
#pragma once
// A script's hands on the Qt windows and in the demonstration room: each
// call crosses to the GUI thread and acts on the real widgets there.
#include <QWidget>

#include "host/Operateur.h"

namespace melo::bureau {

class Bureau;

// Both bases share this one object, so the script's room calls and window calls reach the same
// Bureau.
class OperateurQt : public hote::Operateur, public hote::SalleScript {
 public:
  explicit OperateurQt(Bureau& b) : b_(b) {}

  bool Visible(const std::string& f) override;
  bool ControleVisible(const std::string& f, const std::string& c) override;
  bool ControleActif(const std::string& f, const std::string& c) override;
  void Clique(const std::string& f, const std::string& c) override;
  void Menu(const std::string& f, const std::string& c) override;
  void Tape(const std::string& f, const std::string& c, const std::string& texte) override;
  void Entree(const std::string& f, const std::string& c) override;
  bool Ligne(const std::string& f, const std::string& c, int n, bool deux) override;
  void Deplace(const std::string& f, const std::string& c, int valeur) override;
  std::string Lit(const std::string& f, const std::string& c) override;
  void Ferme(const std::string& f) override;
  std::vector<std::string> Entrees(const std::string& f, const std::string& c) override;
  int Courante(const std::string& f, const std::string& c) override;
  void ChoisitEntree(const std::string& f, const std::string& c, int n) override;
  void Glisse(bool surTitre) override;
  bool Capture(const std::filesystem::path& png) override;
  bool CaptureFenetre(const std::string& f, const std::filesystem::path& png) override;
  void Ping() override;

  std::string PseudoRobot() override;
  void FixePseudoRobot(const std::string& pseudo) override;
  void AjouteLigne(const std::string& ligne) override;
  void Efface() override;
  void Ferme() override;
  void Parle(const std::string& pseudo, int64_t ms) override;

 private:
  // With the default W = QWidget, any control of that name matches. A narrower W also rejects
  // controls of other classes.
  template <class W = QWidget>
  W* Widget(const std::string& f, const std::string& c);
  // Not owned; every call goes through this Bureau to find windows and the room.
  Bureau& b_;
};

}  // namespace melo::bureau
