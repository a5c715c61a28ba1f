/*
 * A Qt view over SalleSimulee. The model holds the room's state. The widget forwards the
 * operator's input to it: the typed line, the nine buttons, and actions taken as other users.
 * Rafraichit then copies the model's text, input line and button states back into the widgets. The
 * model's events are passed on through Evenement. Once Ferme has deleted the room container, the
 * QPointer salle_ is null, and Rafraichit and the point queries do nothing.
 */
#include "desktop/qt/SalleDemo.h"

#include <QCloseEvent>
#include <QLabel>

#include "roomlink/LignesSalle.h"
#include "roomlink/qt/SystemeFenetresQt.h"
#include "ui_SalleDemo.h"

namespace melo {

namespace {
// Converts Windows-1252 to QString, and turns each CR LF of the room's lines into a single newline
// for the plain-text widget.
QString PourChat(const std::string& ansi) {
  return QtDepuisAnsi(ansi).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
}  // namespace

SalleDemo::SalleDemo(BoucleEvenements& boucle, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::SalleDemo>()), modele_(boucle) {
  ui_->setupUi(this);
  // The model keeps at most as many chat lines as a client does.
  modele_.LignesMax = SalleSimulee::kLignesClient;
  salle_ = ui_->Salle;
  salle_->FixeNom(QString::fromUtf8("Melorama : salle de démonstration"));
  // Evenement is checked at call time, so it may be assigned after construction or left empty.
  modele_.Evenement = [this](const std::string& e) {
    if (Evenement) Evenement(e);
  };
  // Changes in who is speaking refresh the widgets as well, since they can alter the buttons'
  // states.
  modele_.ApresChangementParole = [this] { Rafraichit(); };

  // The input line and the buttons only forward to the model.
  connect(ui_->Saisie, &QLineEdit::textChanged,
          [this](const QString& t) { modele_.FixeTexte(SalleSimulee::kSaisie, AnsiDepuisQt(t)); });
  // Enter in the input line acts as the first button.
  connect(ui_->Saisie, &QLineEdit::returnPressed, ui_->Bouton1, &QPushButton::click);
  QPushButton* boutons[] = {ui_->Bouton1, ui_->Bouton2, ui_->Bouton3, ui_->Bouton4, ui_->Bouton5,
                            ui_->Bouton6, ui_->Bouton7, ui_->Bouton8, ui_->Bouton9};
  // Button i, from 0 to 8, becomes the model's button kPremierBouton + i in Clic.
  for (int i = 0; i < 9; ++i) connect(boutons[i], &QPushButton::clicked, [this, i] { Clic(i); });

  connect(ui_->BoutonDire, &QPushButton::clicked, [this] { AgitCommeAutre("say"); });
  connect(ui_->Texte, &QLineEdit::returnPressed, ui_->BoutonDire, &QPushButton::click);
  connect(ui_->BoutonPrive, &QPushButton::clicked,
          [this] { AgitCommeAutre(ui_->CaseFrancais->isChecked() ? "pmfr" : "pm"); });
  connect(ui_->BoutonRejoint, &QPushButton::clicked,
          [this] { AgitCommeAutre(ui_->CaseFrancais->isChecked() ? "joinfr" : "join"); });
  connect(ui_->BoutonBloque, &QPushButton::clicked, [this] { AgitCommeAutre("block"); });
  connect(ui_->BoutonDebloque, &QPushButton::clicked, [this] { AgitCommeAutre("unblock"); });
  connect(ui_->BoutonRefuseAudio, &QPushButton::clicked, [this] { AgitCommeAutre("refuse-audio"); });
  connect(ui_->BoutonParle, &QPushButton::clicked, [this] {
    // Seconds become milliseconds, so 5 gives 5000. Nothing happens while the nickname field is
    // blank.
    if (!Pseudo().empty()) Parle(Pseudo(), int64_t{ui_->Secondes->value()} * 1000);
  });
  connect(ui_->BoutonEfface, &QPushButton::clicked, [this] { Efface(); });
  // The first refresh shows the model's initial state before any input.
  Rafraichit();
}

SalleDemo::~SalleDemo() = default;

void SalleDemo::FixePseudoRobot(std::string ansi) { modele_.FixePseudo(std::move(ansi)); }

void SalleDemo::AjouteLigne(const std::string& ansi) {
  modele_.AjouteLigne(ansi);
  Rafraichit();
}

void SalleDemo::Parle(const std::string& ansiPseudo, int64_t ms) {
  modele_.Parle(ansiPseudo, ms);
  Rafraichit();
}

void SalleDemo::Efface() {
  modele_.Efface();
  Rafraichit();
}

void SalleDemo::Ferme() {
  // A second call does nothing, including the one from closeEvent after an earlier Ferme.
  if (!salle_) return;
  modele_.Ferme();
  // Deleting the container nulls the QPointer salle_, so later refreshes, Conteneur, Chat and the
  // point queries all see the room as gone.
  delete salle_.data();  // its handles become vanished windows
  auto* fermee = new QLabel(QString::fromUtf8("La salle a été fermée."), this);
  fermee->setAlignment(Qt::AlignCenter);
  // The notice is placed first in the window's layout, with stretch 1 so it fills the freed space.
  ui_->dispositionFenetre->insertWidget(0, fermee, 1);
}

void SalleDemo::closeEvent(QCloseEvent* e) {
  // Closing the window by hand closes the room the same way a script does.
  Ferme();
  e->accept();
}

QWidget* SalleDemo::Conteneur() const { return salle_.data(); }
QWidget* SalleDemo::Chat() const { return salle_ ? ui_->Chat : nullptr; }

QPoint SalleDemo::PointTitre() const {
  if (!salle_) return {};
  // Horizontally centred, and at half the title strip's height below the container's top, given in
  // screen coordinates.
  return salle_->mapToGlobal(QPoint(salle_->width() / 2, ConteneurSalle::kHauteurTitre / 2));
}

QPoint SalleDemo::PointChat() const {
  if (!salle_) return {};
  QWidget* v = ui_->Chat->viewport();
  return v->mapToGlobal(v->rect().center());
}

std::string SalleDemo::Pseudo() const { return AnsiDepuisQt(ui_->Pseudo->text().trimmed()); }

void SalleDemo::Clic(int bouton) {
  // Button ids are consecutive, so index 2 gives kPremierBouton + 2. Press and release together
  // make one full click for the model.
  const Hwnd b = SalleSimulee::kPremierBouton + bouton;
  modele_.BoutonEnfonce(b);
  modele_.BoutonRelache(b);
  Rafraichit();
}

void SalleDemo::AgitCommeAutre(std::string_view action) {
  const std::string pseudo = Pseudo();
  // Only "refuse-audio" works without a nickname; every other action needs one.
  if (pseudo.empty() && action != "refuse-audio") return;
  // LigneAction may produce no line, in which case nothing is added to the room.
  if (auto ligne = LigneAction(action, pseudo, AnsiDepuisQt(ui_->Texte->text()), modele_.PseudoRobot())) {
    AjouteLigne(*ligne);
  }
  // Only message actions consume the text; join and block actions leave the box as it is.
  if (action == "say" || action == "pm" || action == "pmfr") ui_->Texte->clear();
}

void SalleDemo::Rafraichit() {
  if (!salle_) return;
  RafraichitChat();
  // Compared in ANSI before setting, so an unchanged line keeps its cursor and does not trigger
  // textChanged again.
  if (AnsiDepuisQt(ui_->Saisie->text()) != modele_.TexteSaisie()) {
    ui_->Saisie->setText(QtDepuisAnsi(modele_.TexteSaisie()));
  }
  QPushButton* boutons[] = {ui_->Bouton1, ui_->Bouton2, ui_->Bouton3, ui_->Bouton4, ui_->Bouton5,
                            ui_->Bouton6, ui_->Bouton7, ui_->Bouton8, ui_->Bouton9};
  // Each button's enabled state is taken from the model's button of the same index.
  for (int i = 0; i < 9; ++i) boutons[i]->setEnabled(modele_.EstActive(SalleSimulee::kPremierBouton + i));
}

// New lines are appended; any other change shows the whole text again.
void SalleDemo::RafraichitChat() {
  const std::string& t = modele_.TexteChat();
  if (t == chatAffiche_) return;
  QPlainTextEdit* chat = ui_->Chat;
  // Appends only when the model's text extends what is shown. For example, shown "a\r\n" and model
  // "a\r\nb\r\n" insert just "b\n". When old lines are dropped at the LignesMax limit the prefix
  // differs, so the whole text is set again.
  if (t.size() > chatAffiche_.size() && t.compare(0, chatAffiche_.size(), chatAffiche_) == 0) {
    QTextCursor fin(chat->document());
    fin.movePosition(QTextCursor::End);
    fin.insertText(PourChat(t.substr(chatAffiche_.size())));
  } else {
    chat->setPlainText(PourChat(t));
  }
  chatAffiche_ = t;
  // Moves the cursor to the end and scrolls there so the newest line is in view.
  chat->moveCursor(QTextCursor::End);
  chat->ensureCursorVisible();
}

}  // namespace melo
