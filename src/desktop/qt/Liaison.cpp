#include "desktop/FenetresModeles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>

#include "console/DirPathShell.h"
#include "library/Bibliotheque.h"
#include "roomlink/qt/SystemeFenetresQt.h"
#include "support/Texte.h"
#include "ui_AideFr.h"
#include "ui_Aidedroits.h"
#include "ui_Annonces.h"
#include "ui_DirPathShell.h"
#include "ui_DroitsOp.h"
#include "ui_TesteMP3.h"
#include "ui_VisuTitres.h"
#include "ui_pref.h"

namespace melo::bureau {
namespace {

template <class U>
std::unique_ptr<QWidget> Forme() {
  auto w = std::make_unique<QWidget>();
  U u;  // the widgets belong to w; the Ui object is only their list
  u.setupUi(w.get());
  w->setFixedSize(w->size());
  return w;
}

bool Finit(const std::string& t, const std::string& fin) {
  return t.size() >= fin.size() && t.compare(t.size() - fin.size(), fin.size(), fin) == 0;
}

QString Texte(const std::string& ansi) { return QtDepuisAnsi(texte::Remplace(ansi, "\r\n", "\n")); }

// The folder list: the folders from the root down to the current one, then
// the current one's sub-folders; each line holds its folder's path.
void RemplitDossiers(QListWidget* l, const QString& chemin) {
  const QSignalBlocker b(l);
  l->clear();
  QStringList montee;
  for (QDir d(chemin);; ) {
    montee.prepend(d.absolutePath());
    if (!d.cdUp()) break;
  }
  int profondeur = 0;
  for (const QString& p : montee) {
    auto* i = new QListWidgetItem(QString(profondeur * 2, ' ') + (profondeur ? QDir(p).dirName() : p), l);
    i->setData(Qt::UserRole, p);
    ++profondeur;
  }
  l->setCurrentRow(l->count() - 1);
  const QDir ici(chemin);
  for (const QString& s : ici.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* i = new QListWidgetItem(QString(profondeur * 2, ' ') + s, l);
    i->setData(Qt::UserRole, ici.filePath(s));
  }
}

void AppliqueListe(QListWidget* l, const std::string& nom, const std::string& valeur) {
  const QSignalBlocker b(l);
  if (Finit(nom, ".ListCount")) {
    const int n = std::atoi(valeur.c_str());
    while (l->count() > n) delete l->takeItem(l->count() - 1);
    while (l->count() < n) l->addItem(QString());
  } else if (Finit(nom, ".Selection")) {
    const int s = std::atoi(valeur.c_str());
    l->setCurrentRow(s - 1);
    if (s == 0) l->clearSelection();
  } else {
    const size_t p = nom.find('(');
    const int i = std::atoi(nom.c_str() + p + 1) - 1;
    if (i >= 0 && i < l->count() && l->item(i)->text() != Texte(valeur)) l->item(i)->setText(Texte(valeur));
  }
}

}  // namespace

CopieFenetre Copie(const Fenetre& f) {
  CopieFenetre c{f.Nom(), f.Caption(), f.Dessus(), f.Modale(), f.Controles()};
  // The drive list's entries are the model's drives.
  if (const auto* d = dynamic_cast<const DirPathShell*>(&f)) {
    std::vector<std::string> lecteurs;
    for (const std::string& l : d->Lecteurs) lecteurs.push_back(NomAffiche(l));
    const auto choisi = std::find(d->Lecteurs.begin(), d->Lecteurs.end(), d->Drive1);
    AjouteListe(c.controles, "Drive1", lecteurs,
                choisi == d->Lecteurs.end() ? 0 : static_cast<int>(choisi - d->Lecteurs.begin()) + 1);
  }
  return c;
}

std::unique_ptr<QWidget> CreeFenetreModele(const std::string& nom) {
  static const std::map<std::string, std::function<std::unique_ptr<QWidget>()>> formes = {
      {"TesteMP3", Forme<Ui::TesteMP3>},     {"Annonces", Forme<Ui::Annonces>},
      {"pref", Forme<Ui::pref>},             {"DroitsOp", Forme<Ui::DroitsOp>},
      {"Aidedroits", Forme<Ui::Aidedroits>}, {"VisuTitres", Forme<Ui::VisuTitres>},
      {"DirPathShell", Forme<Ui::DirPathShell>}, {"AideFr", Forme<Ui::AideFr>}};
  const auto f = formes.find(nom);
  if (f == formes.end()) return nullptr;
  auto w = f->second();
  w->setObjectName(QString::fromStdString(nom));
  return w;
}

void AppliqueValeurs(QWidget* racine, const ValeursControles& v, std::map<std::string, std::string>& avant) {
  std::map<std::string, std::string> tout;
  for (const ValeurControle& c : v) tout[c.nom] = c.valeur;
  for (const ValeurControle& c : v) {
    const std::string& nom = c.nom;
    const auto a = avant.find(nom);
    const bool change = a == avant.end() || a->second != c.valeur;
    const size_t point = nom.find('.'), paren = nom.find('(');
    const std::string base = nom.substr(0, std::min(point, paren));
    const bool liste = tout.count(base + ".ListCount") != 0;
    std::string widget = base;
    if (!liste && paren != std::string::npos)  // a control array: Label1(3) is Label1_3
      widget = base + "_" + nom.substr(paren + 1, nom.find(')') - paren - 1);
    QWidget* w = racine->objectName().toStdString() == widget ? racine
                                                             : racine->findChild<QWidget*>(QString::fromStdString(widget));
    if (!w) continue;
    if (Finit(nom, ".Visible")) {
      w->setVisible(c.valeur == "1");
    } else if (Finit(nom, ".Enabled")) {
      w->setEnabled(c.valeur == "1");
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
      if (liste) AppliqueListe(l, nom, c.valeur);
      else if (change) RemplitDossiers(l, QtDepuisAnsi(c.valeur));  // a folder list shows its path
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
      const QSignalBlocker bl(b);
      if (Finit(nom, ".ListCount")) {
        while (b->count() > std::atoi(c.valeur.c_str())) b->removeItem(b->count() - 1);
        while (b->count() < std::atoi(c.valeur.c_str())) b->addItem(QString());
      } else if (paren != std::string::npos) {
        b->setItemText(std::atoi(nom.c_str() + paren + 1) - 1, Texte(c.valeur));
      } else if (point == std::string::npos) {
        b->setCurrentIndex(b->findText(Texte(c.valeur)));
      }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // What the operator is typing stays until the model changes the box.
      if (change && e->property(kSaisiesEnCours).toInt() == 0 && AnsiDepuisQt(e->text()) != c.valeur)
        e->setText(Texte(c.valeur));
    } else if (auto* k = qobject_cast<QAbstractButton*>(w); k && k->isCheckable()) {
      const QSignalBlocker bl(k);
      k->setChecked(c.valeur == "1");
    } else if (k) {
      k->setText(Texte(c.valeur));
    } else if (auto* t = qobject_cast<QLabel*>(w)) {
      if (t->text() != Texte(c.valeur)) t->setText(Texte(c.valeur));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      g->setTitle(Texte(c.valeur));
    }
  }
  avant = std::move(tout);
}

}  // namespace melo::bureau
