#pragma once
// The binder of the Qt front end: every window is built from its Designer
// form, a model's values are applied to the widgets of the same names, and
// the widgets' events go back as gestures by control name. The names come
// from the one list of windows and controls (app/ListeFenetres.h).
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Fenetre.h"

namespace melo::bureau {

// The window of that name from its form, or null for an unknown name.
std::unique_ptr<QWidget> CreeFenetre(const std::string& nom);

// The widget of a control: "Label1(3)" is the widget "Label1_3"; a menu
// entry is a QAction, hence a QObject.
QObject* Controle(QWidget* fenetre, const std::string& controle);

// A text box being typed in carries this property while the engine has not
// handled all its keys yet; the engine's echoes do not overwrite it.
inline constexpr char kSaisiesEnCours[] = "saisiesEnCours";

// Applies `v` to the widgets under `racine` by name. `avant` is what the
// last copy said; a text box is rewritten only when the model's value changed
// since then. Texts arrive in Windows-1252.
void AppliqueValeurs(QWidget* racine, const ValeursControles& v, std::map<std::string, std::string>& avant);

// Sends each event of a window's controls as a gesture. `envoie` gets the
// window's name, the gesture, and what to run once the engine handled it.
class Liaison : public QObject {
 public:
  using Envoi = std::function<void(const std::string& fenetre, Geste g, std::function<void()> apres)>;
  explicit Liaison(Envoi envoie) : envoie_(std::move(envoie)) {}
  void Relie(const std::string& fenetre, QWidget* racine);

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void Envoie(QObject* o, TypeGeste type, std::string texte = {}, int valeur = 0);
  void Saisie(const std::string& fenetre, QWidget* boite, const QString& texte);
  Envoi envoie_;
};

}  // namespace melo::bureau
