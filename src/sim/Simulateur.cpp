/*
 * Runs the whole program in one object, with a simulated room and player as its surroundings. The
 * constructor builds the room, player, dialogs, clock and FTP client. It bundles them into a
 * Plateforme for the bot, then sets the operator and interpreter on top. Execute parses each
 * script line with the script reader and sends it, by directive type, to one of the Joue
 * overloads. Every event from the room, player, dialogs or windows becomes a time-stamped line
 * through Imprime. Actions that may end the program run inside Protege, which sets termine_ on
 * FinDuProgramme, and after that Execute ignores every later line.
 */
#include "sim/Simulateur.h"

#include <cstdio>
#include <map>
#include <istream>
#include <ostream>

#include "roomlink/LignesSalle.h"
#include "support/Texte.h"

#include "host/Systeme.h"

namespace melo::sim {
namespace {

using texte::VersAnsi;
using texte::VersUtf8;

}  // namespace

class Simulateur::Dialogues : public melo::Dialogues {
 public:
  explicit Dialogues(Simulateur& s) : s_(s) {}

  // Prints the box, then answers it. An Ok-only box takes no script word. Otherwise the oldest
  // queued answer word is used up, or an empty word when the queue is empty, and ReponseScript
  // maps it to a reply, which is printed too.
  Reponse Message(const std::string& texte, const std::string& titre, Icone, Boutons boutons) override {
    s_.Imprime(scenario::LigneBoite(texte, titre, s_.dossier_));
    if (boutons == Boutons::Ok) return Reponse::Ok;
    std::string mot = s_.reponses_.empty() ? "" : s_.reponses_.front();
    if (!s_.reponses_.empty()) s_.reponses_.pop_front();
    const Reponse r = scenario::ReponseScript(boutons, mot);
    s_.Imprime(scenario::LigneReponse(r));
    return r;
  }

  std::string ChoisitRepertoireData() override { return s_.ChoixRepertoire(); }

  void MontreFenetre(Fenetre& f) override { s_.ImprimeFenetre(f, "open"); }
  void ActualiseFenetre(Fenetre& f) override { s_.ImprimeFenetre(f, nullptr); }
  void FermeFenetre(Fenetre& f) override { s_.ImprimeFenetre(f, "closed"); }

  // Showing the attach form starts the operator's drag at once; OperateurSim hands it to
  // Simulateur::Glisse.
  void MontreAttache() override { s_.operateur_->Glisse(true); }

  // Throwing unwinds out of the program's calls; Protege catches it and marks the run ended.
  [[noreturn]] void TermineProgramme() override {
    s_.Imprime(scenario::LigneFin());
    throw FinDuProgramme{};
  }

 private:
  Simulateur& s_;
};

// The short date and time of the French system, starting on 15/05/2011 at
// 14:30:00 when the program starts, then following the virtual clock.
class Simulateur::Horloge : public HorlogeMurale {
 public:
  explicit Horloge(BoucleEvenements& b) : b_(b) {}
  // Days since 1970 are converted with era arithmetic. Eras are 400 years of 146097 days, and
  // years are counted from March so the leap day ends each year. m maps the March-based month back
  // to 1–12, and y gains one for January and February. Secondes is 52200 at time zero, so the date
  // moves to the next day after 34200 s (9 h 30) of loop time.
  std::string DateCourte() override {
    long long jours = JourDebut() + Secondes() / 86400;
    // Civil date from days since 1970-01-01.
    long long z = jours + 719468, ere = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - ere * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, y = yoe + ere * 400 + (m <= 2);
    char t[64];
    std::snprintf(t, sizeof t, "%02lld/%02lld/%04lld", d, m, y);
    return t;
  }
  std::string HeureCourte() override {
    // Seconds within the day: 52200 gives 14:30:00, and past midnight the value wraps to 00:00:00.
    long long s = Secondes() % 86400;
    char t[64];
    std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return t;
  }

 private:
  static long long JourDebut() { return 15109; }  // 2011-05-15
  // Maintenant is in milliseconds; integer division drops the part below a second.
  long long Secondes() const { return 14 * 3600 + 30 * 60 + b_.Maintenant() / 1000; }
  BoucleEvenements& b_;
};

Simulateur::Simulateur(std::filesystem::path dossier, uint64_t graine, std::function<void(const std::string&)> sortie,
                       TempsReel* reel, FabriqueSalle salle)
    : dossier_(std::move(dossier)),
      graine_(graine),
      sortie_(std::move(sortie)),
      reel_(reel),
      script_(scenario::Moyens{.lecteurSimule = reel == nullptr}) {
  // In a real-time run the program runs on the machine's loop instead of the virtual one, and the
  // simulated room follows whichever loop temps_ names.
  if (reel_) temps_ = &reel_->boucle;
  salle_ = std::make_unique<SalleSimulee>(*temps_, pseudo_);
  // The real room window takes the simulated room as its model. With an empty factory,
  // salleReelle_ stays null.
  if (salle) salleReelle_ = salle(*salle_);
  salle_->Evenement = [this](const std::string& e) { Imprime(scenario::LigneSalle(e)); };
  lecteur_ = std::make_unique<LecteurSimule>(boucle_);
  lecteur_->Evenement = [this](const std::string& e) { Imprime(scenario::LigneLecteur(e, dossier_)); };
  // The real player is wrapped in a trace that reports through the simulated player's event
  // callback, so both kinds of run print the same player lines. The program gets the trace in a
  // real-time run and the simulated player otherwise.
  if (reel_) trace_ = std::make_unique<scenario::LecteurTrace>(reel_->lecteur, lecteur_->Evenement);
  LecteurMedia& lecteur = reel_ ? static_cast<LecteurMedia&>(*trace_) : *lecteur_;
  dialogues_ = std::make_unique<Dialogues>(*this);
  journal_ = std::make_unique<scenario::JournalFenetres>(dossier_);
  horloge_ = std::make_unique<Horloge>(*temps_);
  ftp_ = hote::CreeClientFtp();
  // Window calls go to the real room window when there is one; otherwise the simulated room itself
  // serves as the window system.
  SystemeFenetres& fenetres = salleReelle_ ? salleReelle_->Fenetres() : *salle_;
  Plateforme pf{*temps_, fenetres, lecteur, *dialogues_, *horloge_, *ftp_, dossier_, graine_};
  // Every part the Plateforme names must exist before the bot is built from it.
  bot_ = std::make_unique<Melorama>(pf);
  // The operator finds windows through FenetreNommee, so the directory chooser is reachable only
  // while ChoixRepertoire has it up.
  operateur_ = std::make_unique<OperateurSim>([this](const std::string& f) { return FenetreNommee(f); },
                                              [this](bool surTitre) { Glisse(surTitre); });
  interprete_ = std::make_unique<hote::Interprete>(*operateur_, static_cast<hote::Attentes&>(*this));
  // The chooser's timer runs on the program's loop and does nothing while no chooser is up; Tic
  // fires it at once.
  timerChoix_ = temps_->CreeMinuterie("Timer1", 100, [this] {
    if (selecteur_) selecteur_->Timer1_Timer();
  });
}

Simulateur::~Simulateur() = default;

void Simulateur::Imprime(const std::string& evenement) {
  std::string ligne = scenario::Horodatage(temps_->Maintenant()) + evenement;
  // Lines handed out are not kept too: a run of days would keep them all.
  if (sortie_) {
    sortie_(ligne);
  } else {
    transcript_.push_back(std::move(ligne));
  }
}

void Simulateur::Protege(const std::function<void()>& action) {
  try {
    action();
  } catch (const FinDuProgramme&) {
    termine_ = true;
  }
}

// quoi chooses the journal call: null means a refresh, "closed" means a close, and any other text
// means a show.
void Simulateur::ImprimeFenetre(Fenetre& f, const char* quoi) {
  const std::vector<std::string> lignes = quoi == nullptr                    ? journal_->Actualise(f)
                                          : std::string(quoi) == "closed" ? journal_->Ferme(f)
                                                                          : journal_->Montre(f);
  for (const std::string& l : lignes) Imprime(l);
}

void Simulateur::Execute(const std::string& directive) {
  if (termine_) return;
  if (const std::optional<scenario::Directive> d = script_.Lit(directive))
    std::visit([this](const auto& x) { Joue(x); }, *d);
}

void Simulateur::Joue(const scenario::Pseudo& d) {
  pseudo_ = VersAnsi(d.nom);
  salle_->FixePseudo(pseudo_);
}

void Simulateur::Joue(const scenario::Demarre&) {
  // Lines given before start reach the chat one after each line the bot
  // posts while it starts, as if users typed meanwhile.
  salle_->ApresLigneRobot = [this] { LigneTenueSuivante(); };
  // The hook is cleared as soon as start returns. Lines still held are then fed in order, and
  // feeding stops if the program has ended.
  Protege([this] { bot_->Demarre(); });
  salle_->ApresLigneRobot = nullptr;
  while (!termine_ && LigneTenueSuivante()) {
  }
}

void Simulateur::Joue(const scenario::Attente& d) {
  // Program code that runs while time passes may end the program, hence Protege.
  Protege([&] { reel_ ? reel_->avance(d.ms) : boucle_.Avance(d.ms); });
}

void Simulateur::Joue(const scenario::FinTitre&) {
  Protege([this] { lecteur_->TermineTitre(); });
}

// Sets BlocageProchain when d.blocage is true, EchecProchain otherwise, for the simulated player's
// next title.
void Simulateur::Joue(const scenario::PanneLecteur& d) {
  (d.blocage ? lecteur_->BlocageProchain : lecteur_->EchecProchain) = true;
}

void Simulateur::Joue(const scenario::Etat&) {
  // Paths are printed relative to the program's folder, so transcripts do not depend on where it
  // lies.
  const auto relatif = [this](const std::string& c) { return scenario::CheminRelatif(c, dossier_); };
  for (const std::string& l : scenario::LignesEtat(*bot_, relatif)) Imprime(l);
}

void Simulateur::Joue(const scenario::File&) {
  for (const std::string& l : scenario::LignesFile(bot_->file)) Imprime(l);
}

void Simulateur::Joue(const scenario::DansFenetre& d) {
  Protege([&] { interprete_->Joue(d); });
}

void Simulateur::Joue(const scenario::Salle& d) {
  using G = scenario::Salle::Genre;
  switch (d.genre) {
    case G::Ligne:
      // LigneAction builds the line in ANSI from the verb, speaker and text, given the bot's
      // nickname; when it yields nothing, nothing is added. Before the script has started the
      // program, the line is held for Joue(Demarre).
      if (auto ligne = LigneAction(d.verbe, VersAnsi(d.pseudo), VersAnsi(d.texte), pseudo_))
        script_.Demarre() ? AjouteAuChat(*ligne) : lignesDemarrage_.push_back(*ligne);
      return;
    case G::Efface: return salle_->Efface();
    case G::Parle: return salle_->Parle(VersAnsi(d.pseudo), d.ms);
    case G::Partie: return salle_->Ferme();
  }
}

bool Simulateur::LigneTenueSuivante() {
  if (lignesDemarrage_.empty()) return false;
  AjouteAuChat(lignesDemarrage_.front());
  lignesDemarrage_.pop_front();
  return true;
}

void Simulateur::AjouteAuChat(const std::string& ligne) {
  salle_->AjouteLigne(ligne);
  Imprime(scenario::LigneChat(ligne));
}

void Simulateur::Joue(const scenario::ParNom& p) {
  Protege([&] { interprete_->Joue(p); });
}

void Simulateur::Joue(const scenario::Console& d) {
  Protege([&] { interprete_->Joue(d); });
}

Fenetre* Simulateur::FenetreNommee(const std::string& nom) {
  // The chooser is not one of the bot's windows. It is non-null only during ChoixRepertoire.
  if (nom == "DirPathShell") return selecteur_;
  return bot_->FenetreNommee(nom);
}

bool Simulateur::FenetreOuverte(const std::string& fenetre) { return operateur_->Visible(fenetre); }

void Simulateur::Tic() { timerChoix_->Declenche(); }

// Pressed on the attach form, the pointer rests over the room for one tick
// of the form's timer, released.
void Simulateur::Glisse(bool surTitre) {
  // The steps follow the order of a real drag. The form is activated and pressed, and the pointer
  // is put over the target (the title when surTitre, the chat otherwise). Then the attach timer
  // fires once while the pointer is there, and the form is released.
  bot_->attache.Evenement({TypeGeste::Activation, {}});
  bot_->attache.Evenement({TypeGeste::Appui, {}});
  if (salleReelle_)
    salleReelle_->PointeSurSalle();
  else
    salle_->PointeSur(surTitre ? SalleSimulee::kSalle : SalleSimulee::kChat);
  bot_->minuteries.Timer1Attache->Declenche();
  bot_->attache.Evenement({TypeGeste::Relache, {}});
}

// The chooser's only drive is the one holding the program's folder ("/" on
// Linux), so that transcripts do not depend on the machine; folders are read
// for real. The operator works it through its controls.
std::string Simulateur::ChoixRepertoire() {
  // Only the drive list is simulated; readability is asked of the system's own Disques.
  class DisquesSimules : public Disques {
   public:
    explicit DisquesSimules(std::string racine) : racine_(std::move(racine)) {}
    std::vector<std::string> Lecteurs() override { return {racine_}; }
    bool Lisible(const std::string& dossier) override { return systeme_->Lisible(dossier); }

   private:
    std::string racine_;
    std::unique_ptr<Disques> systeme_ = hote::CreeDisques();
  } disques(dossier_.root_path().string());
  DirPathShell d(*dialogues_, disques);
  // The chooser is a local, so selecteur_ points at it only until it is cleared before return.
  selecteur_ = &d;
  d.Chargement(dossier_.string());
  std::optional<std::string> c;
  // Each opening of the chooser uses one queued choose directive; an empty queue passes nullopt,
  // like a queued none.
  if (!choix_.empty()) {
    c = choix_.front();
    choix_.pop_front();
  }
  interprete_->Choisit(c, dossier_);
  selecteur_ = nullptr;
  return d.CheminData;
}

// Lines are numbered from 1 as they are read. The first script error returns 2; an ended program
// stops the reading and returns 0.
int Simulateur::ExecuteScript(std::istream& script, std::ostream& erreurs) {
  std::string ligne;
  int numero = 0;
  while (!termine_ && std::getline(script, ligne)) {
    ++numero;
    try {
      Execute(ligne);
    } catch (const scenario::ErreurScript& e) {
      erreurs << "melorama-sim: line " << numero << ": " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace melo::sim
