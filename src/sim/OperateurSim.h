#pragma once
// melorama-sim's operator: no widgets, so each gesture goes straight to the
// window's model by control name, as a front end sends it, and what the
// operator reads is what the model gives its controls. Texts are UTF-8.
#include <functional>
#include <string>
#include <vector>

#include "app/Fenetre.h"
#include "host/Operateur.h"

namespace melo::sim {

class OperateurSim : public hote::Operateur {
 public:
  // `fenetre`: the open model of that name, null when there is none.
  // `glisse`: the operator's drag onto the room.
  OperateurSim(std::function<Fenetre*(const std::string&)> fenetre, std::function<void(bool)> glisse)
      : fenetre_(std::move(fenetre)), glisse_(std::move(glisse)) {}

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
  void Glisse(bool surTitre) override { glisse_(surTitre); }
  // Nothing is drawn.
  bool Capture(const std::filesystem::path&) override { return false; }
  bool CaptureFenetre(const std::string&, const std::filesystem::path&) override { return false; }
  void Ping() override {}

 private:
  Fenetre& Ouverte(const std::string& f);
  // Windows-1252, as the model gives it.
  std::string Valeur(const std::string& f, const std::string& c, Propriete p = Propriete::Texte, int index = 0);
  void Envoie(const std::string& f, Geste g);
  // A folder list as a front end fills it: the folders from the root down
  // to the current one, then its sub-folders; the current one's line.
  std::vector<std::string> Dossiers(const std::string& f, const std::string& c, int* courante);

  std::function<Fenetre*(const std::string&)> fenetre_;
  std::function<void(bool)> glisse_;
};

}  // namespace melo::sim
