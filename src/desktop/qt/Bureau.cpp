/*
 * Connects the host to Qt windows on the GUI thread. Windows are built from their forms on first
 * use through Fenetre and bound by name to Liaison. The host shows, refreshes and hides them
 * through Montre, Actualise and Cache. Operator gestures go from Liaison's callback to
 * hote_.Geste, and any completion callback is sent back through Poste on this object. The attach
 * form's left press and release are caught here to grab the mouse and send Appui and Relache.
 * Message runs modal boxes that a script can answer, and Termine ends the process at once.
 */
#include "desktop/qt/Bureau.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/qt/Traversee.h"
#include "desktop/qt/Curseur.h"
#include "desktop/qt/Logo.h"
#include "desktop/qt/SalleDemo.h"
#include "scenario/Journal.h"

namespace melo::bureau {
namespace {

// With a script every box is answered, after this long on screen.
constexpr int kDelaiReponseMs = 300;

// Converts a Windows-1252 string from the engine to a QString.
QString Q(const std::string& ansi) { return QtDepuisAnsi(ansi); }

}  // namespace

// The members are built in their declared order, so hote_ already sees fil_, fenetres_ and the
// moved-in options_, and liaison_'s callback can use hote_.
Bureau::Bureau(hote::Options options, hote::Journal& journal)
    : options_(std::move(options)),
      journal_(journal),
      hote_(*this, fil_, fenetres_, hote::OptionsHote::De(options_)),
      liaison_([this](const std::string& f, Geste g, std::function<void()> apres) {
        // A window kept above is put back there each time it becomes active.
        if (g.type == TypeGeste::Activation && dessus_.count(f)) fenetres_.Dessus(fenetres_.Handle(Fenetre(f)), true);
        // A completion callback is wrapped so it runs through this object's Poste; a null one
        // stays null.
        hote_.Geste(f, std::move(g), apres ? [this, apres] { Poste(apres); } : std::function<void()>());
      }) {
  // The three start windows are built now so their bindings exist before Lance passes two of their
  // handles to the host.
  for (const char* nom : {"Principale", "ConnexMan", "Controle"}) Fenetre(nom);
  QWidget* principale = Fenetre("Principale");
  auto* logo = principale->findChild<QLabel*>(QStringLiteral("Logo"));
  logo->setPixmap(DessineLogo(logo->width()));
  // The attach form keeps the mouse from the press to the release.
  QWidget* attache = Fenetre("ConnexMan");
  // The form and its Label1 both go through eventFilter, so a left press on either starts the
  // drag.
  attache->installEventFilter(this);
  attache->findChild<QLabel*>(QStringLiteral("Label1"))->installEventFilter(this);
  if (options_.demo) {
    salle_ = std::make_unique<SalleDemo>(boucleSalle_);
    salle_->Evenement = [this](const std::string& e) { journal_.Ecrit(scenario::LigneSalle(e)); };
  }
}

Bureau::~Bureau() {
  // fin_ is set first so eventFilter ignores the events sent while the windows are destroyed, then
  // the host is stopped.
  fin_ = true;
  hote_.Arrete();
}

void Bureau::Lance() {
  if (salle_) {
    salle_->move(20, 20);
    salle_->show();
  }
  hote_.Lance(fenetres_.Handle(Fenetre("Controle")), fenetres_.Handle(Fenetre("ConnexMan")));
}

void Bureau::Poste(std::function<void()> f) { melo::Poste(this, std::move(f)); }

// Each window is built once and cached. Liaison binds it before it is stored. An unknown name
// returns null and caches nothing.
QWidget* Bureau::Fenetre(const std::string& nom) {
  auto f = fenetresProgramme_.find(nom);
  if (f != fenetresProgramme_.end()) return f->second.get();
  auto w = CreeFenetre(nom);
  if (!w) return nullptr;
  liaison_.Relie(nom, w.get());
  return fenetresProgramme_.emplace(nom, std::move(w)).first->second.get();
}

// --- What the engine shows ---

void Bureau::Montre(const hote::CopieFenetre& c) {
  QWidget* w = Fenetre(c.nom);
  if (!w) return;
  Actualise(c);
  // Modality and position are set only while the window is hidden. A window already on screen
  // keeps the place the operator gave it, but it is still raised and activated on every call.
  if (!w->isVisible()) {
    w->setWindowModality(c.modale ? Qt::ApplicationModal : Qt::NonModal);
    Place(w, c);
  }
  w->show();
  w->raise();
  w->activateWindow();
  if (c.dessus) {
    // Remembered so that liaison_'s callback puts the window back on top each time it is
    // activated.
    dessus_.insert(c.nom);
    fenetres_.Dessus(fenetres_.Handle(w), true);
  }
}

void Bureau::Actualise(const hote::CopieFenetre& c) {
  QWidget* w = Fenetre(c.nom);
  if (!w) return;
  const QString titre = Q(c.caption);
  if (w->windowTitle() != titre) w->setWindowTitle(titre);
  // On first use vues_[c.nom] creates an empty record, so every value counts as changed and every
  // text box is written.
  AppliqueValeurs(w, c.controles, vues_[c.nom]);
}

void Bureau::Cache(const std::string& nom) {
  auto f = fenetresProgramme_.find(nom);
  if (f == fenetresProgramme_.end()) return;
  // A window hidden during the drag gives up the grab first. Dropping its record makes the next
  // Montre rewrite every value.
  if (QWidget::mouseGrabber() == f->second.get()) f->second->releaseMouse();
  f->second->hide();
  vues_.erase(nom);
}

// A window opens centred, or at the top-left corner of its anchor window.
void Bureau::Place(QWidget* w, const hote::CopieFenetre& c) {
  // An anchor that is not visible counts as none, so the window is centred instead.
  QWidget* ancre = c.ancre.empty() ? nullptr : Fenetre(c.ancre);
  if (ancre && ancre->isVisible())
    w->move(ancre->frameGeometry().topLeft());
  else
    Centre(w);
}

void Bureau::Centre(QWidget* w) {
  const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
  // For example, a 1920x1040 free area at (0,0) and a 400x300 window give (760,370).
  w->move(ecran.x() + (ecran.width() - w->width()) / 2, ecran.y() + (ecran.height() - w->height()) / 2);
}

// --- The attach form's drag, and windows kept above ---

bool Bureau::eventFilter(QObject* objet, QEvent* e) {
  if (fin_) return false;
  const QEvent::Type t = e->type();
  // Only left-button presses and releases count; every other event goes to the base filter.
  const bool gauche = (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) &&
                      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
  QWidget* attache = Fenetre("ConnexMan");
  if (gauche && t == QEvent::MouseButtonPress) {
    // The form keeps the mouse until the release, wherever it goes.
    attache->grabMouse(CurseurMain(options_.dossier / "H_MOVE.CUR"));
    hote_.Geste("ConnexMan", Geste{TypeGeste::Appui, {}});
    // Returning true consumes the press, so the form's widgets never see it.
    return true;
  }
  if (gauche && t == QEvent::MouseButtonRelease) {
    attache->releaseMouse();
    hote_.Geste("ConnexMan", Geste{TypeGeste::Relache, {}});
    return true;
  }
  return QObject::eventFilter(objet, e);
}

// --- Boxes ---

QWidget* Bureau::ParentBoite() {
  // A box sits over Controle if it is visible, otherwise over Principale, otherwise it has no
  // parent.
  for (const char* nom : {"Controle", "Principale"})
    if (Fenetre(nom)->isVisible()) return Fenetre(nom);
  return nullptr;
}

Reponse Bureau::Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons,
                        std::optional<Reponse> script) {
  QMessageBox boite(ParentBoite());
  boite.setWindowTitle(titre.empty() ? QStringLiteral("Melorama") : Q(titre));
  boite.setText(Q(texte));
  boite.setIcon(icone == Icone::Erreur        ? QMessageBox::Critical
                : icone == Icone::Question    ? QMessageBox::Question
                : icone == Icone::Information ? QMessageBox::Information
                                              : QMessageBox::NoIcon);
  // The order of choix matters: the last entry is the escape answer, and the first is the default
  // unless Annuler is the default.
  std::vector<std::pair<QAbstractButton*, Reponse>> choix;
  auto ajoute = [&](const char* legende, QMessageBox::ButtonRole role, Reponse r) {
    choix.emplace_back(boite.addButton(QString::fromUtf8(legende), role), r);
  };
  if (boutons == Boutons::OuiNon) {
    ajoute("Oui", QMessageBox::YesRole, Reponse::Oui);
    ajoute("Non", QMessageBox::NoRole, Reponse::Non);
  } else {
    ajoute("OK", QMessageBox::AcceptRole, Reponse::Ok);
    if (boutons != Boutons::Ok) ajoute("Annuler", QMessageBox::RejectRole, Reponse::Annuler);
  }
  // For example, OkAnnuler makes OK the default and Annuler the escape button; Ok alone makes OK
  // both.
  const auto& parDefaut = boutons == Boutons::OkAnnulerDefautAnnuler ? choix.back() : choix.front();
  boite.setDefaultButton(static_cast<QPushButton*>(parDefaut.first));
  boite.setEscapeButton(choix.back().first);
  if (script) {
    // The script's answer, pressed as the operator would.
    for (const auto& [bouton, r] : choix)
      if (r == *script) QTimer::singleShot(kDelaiReponseMs, &boite, [b = bouton] { b->click(); });
  }
  boite.exec();
  for (const auto& [bouton, r] : choix)
    if (boite.clickedButton() == bouton) return r;
  return choix.back().second;  // closed by its close box: the escape button's answer
}

void Bureau::Termine(int statut) {
  // Ending the program means ending the process at once: nothing else runs.
  journal_.Ecrit(scenario::LigneFin());
  // The journal and every C stream are flushed by hand because std::_Exit runs no destructors or
  // atexit handlers.
  journal_.Vide();
  std::fflush(nullptr);
  std::_Exit(statut);
}

}  // namespace melo::bureau
