#pragma once
// The Qt front end on the GUI thread: every window of the program built from
// its form and bound by name (Liaison), the message boxes, the attach form's
// drag, and the demonstration room. It shows what the host sends and sends
// the operator's gestures back; it decides nothing.
#include <QObject>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/qt/BoucleQt.h"
#include "app/qt/Guichet.h"
#include "desktop/qt/FilMoteurQt.h"
#include "desktop/qt/Liaison.h"
#include "host/Affichage.h"
#include "host/Hote.h"
#include "host/Journal.h"
#include "host/Options.h"
#include "roomlink/qt/SystemeFenetresQt.h"

namespace melo {
class SalleDemo;
}

namespace melo::bureau {

class Bureau : public Guichet, public hote::Affichage {
 public:
  Bureau(hote::Options options, hote::Journal& journal);
  ~Bureau() override;

  // Shows the start window and starts the engine.
  void Lance();

  // --- Affichage ---
  void Poste(std::function<void()> f) override;
  void Journalise(const std::string& ligne) override { journal_.Ecrit(ligne); }
  [[noreturn]] void Termine(int statut) override;
  void Montre(const hote::CopieFenetre& c) override;
  void Actualise(const hote::CopieFenetre& c) override;
  void Cache(const std::string& fenetre) override;
  Reponse Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons,
                  std::optional<Reponse> script) override;

  // --- This thread ---
  const hote::Options& Opts() const { return options_; }
  hote::Hote& Hote() { return hote_; }
  // The window of that name ("Controle", "TesteMP3", ...), built on first use.
  QWidget* Fenetre(const std::string& nom);
  SalleDemo* Salle() { return salle_.get(); }

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void Place(QWidget* w, const hote::CopieFenetre& c);
  void Centre(QWidget* w);
  QWidget* ParentBoite();

  hote::Options options_;
  hote::Journal& journal_;
  SystemeFenetresQt fenetres_;
  FilMoteurQt fil_;
  hote::Hote hote_;
  Liaison liaison_;
  BoucleQt boucleSalle_;  // the demonstration room's own timers
  std::map<std::string, std::unique_ptr<QWidget>> fenetresProgramme_;
  std::map<std::string, std::map<std::string, std::string>> vues_;  // what each last copy said
  std::set<std::string> dessus_;  // windows kept above the others
  std::unique_ptr<SalleDemo> salle_;
  bool fin_ = false;  // the windows are being destroyed: no more events
};

}  // namespace melo::bureau
