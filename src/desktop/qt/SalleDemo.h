#pragma once
// The demonstration room: a client-like room window the bot attaches to and
// drives through its widgets, beside a panel where the operator acts as other
// users. The room's behaviour is the simulated room's; the widgets show it.
// Lives on the GUI thread, with an event loop of that thread.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "roomlink/SalleSimulee.h"

namespace Ui {
class SalleDemo;
}

namespace melo {

class ConteneurSalle;

class SalleDemo : public QWidget {
 public:
  explicit SalleDemo(BoucleEvenements& boucle, QWidget* parent = nullptr);
  ~SalleDemo() override;

  // Texts in Windows-1252.
  void FixePseudoRobot(std::string ansi);
  void AjouteLigne(const std::string& ansi);  // a room line, CR LF added
  void Parle(const std::string& ansiPseudo, int64_t ms);
  void Efface();
  void Ferme();  // the room window goes for good

  // The room window and its chat; nullptr once the room is gone.
  QWidget* Conteneur() const;
  QWidget* Chat() const;
  // Screen points inside the title strip and over the chat text.
  QPoint PointTitre() const;
  QPoint PointChat() const;
  SalleSimulee& Modele() { return modele_; }

  // The room's events: "ROOM text", "PM nick text", "TALK on", "TALK off".
  std::function<void(const std::string&)> Evenement;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Rafraichit();
  void RafraichitChat();
  void Clic(int bouton);
  void AgitCommeAutre(std::string_view action);
  std::string Pseudo() const;

  std::unique_ptr<Ui::SalleDemo> ui_;
  SalleSimulee modele_;
  QPointer<ConteneurSalle> salle_;
  std::string chatAffiche_;  // the model's chat text the widget shows
};

}  // namespace melo
