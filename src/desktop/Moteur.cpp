#include "desktop/Moteur.h"

#include <QTimer>

#include "desktop/Bureau.h"
#include "app/qt/Traversee.h"
#include "library/Mpeg.h"
#include "sim/JournalFenetres.h"
#include "publishing/curl/ClientFtpCurl.h"
#ifdef MELO_LECTEUR_REEL
#include "playback/qt/LecteurQt.h"
#endif
#ifdef _WIN32
#include "console/win32/DisquesWin32.h"
using DisquesSysteme = melo::DisquesWin32;
#else
#include "console/posix/DisquesPosix.h"
using DisquesSysteme = melo::DisquesPosix;
#endif

namespace melo::bureau {

void LecteurSilencieux::Play() {
  if (!LongueurImposee) {
    // "mm:ss" as the title information reads it; a file without a readable
    // length plays for the runner's default.
    const std::string d = URL().empty() ? "" : LitDuree(URL());
    const size_t deux = d.find(':');
    if (deux != std::string::npos) {
      DureeTitreMs = (std::stoll("0" + d.substr(0, deux)) * 60 + std::stoll("0" + d.substr(deux + 1))) * 1000;
      if (DureeTitreMs <= 0) DureeTitreMs = 1000;
    }
  }
  sim::LecteurSimule::Play();
}

// Boxes and windows the engine opens are the windows' thread's; the engine
// waits for their answer, as a modal box makes it wait.
class Moteur::DialoguesMoteur : public Dialogues {
 public:
  explicit DialoguesMoteur(Moteur& m) : m_(m), journal_(m.dossier_) {}

  Reponse Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons) override {
    m_.Montre();
    Bureau& b = m_.bureau_;
    return Attend(&b, [&] { return b.Message(texte, titre, icone, boutons); });
  }

  // Modal for the engine as the attach form is: the chooser's timer and
  // events run here until the model hides its window.
  std::string ChoisitRepertoireData() override {
    m_.Montre();
    DisquesSysteme disques;
    DirPathShell d(*this, disques);
    QEventLoop boucle;
    QTimer timer1;
    timer1.setInterval(100);
    QObject::connect(&timer1, &QTimer::timeout, &boucle, [&] {
      d.Timer1_Timer();
      if (!d.Visible) boucle.quit();
    });
    m_.choix_ = &d;
    m_.boucleChoix_ = &boucle;
    d.Chargement(m_.dossier_.string());
    timer1.start();
    if (d.Visible) boucle.exec();
    m_.choix_ = nullptr;
    m_.boucleChoix_ = nullptr;
    m_.Montre();
    return d.CheminData;
  }

  void MontreFenetre(Fenetre& f) override { Envoie(f, journal_.Montre(f), &Bureau::MontreModele); }
  void ActualiseFenetre(Fenetre& f) override { Envoie(f, journal_.Actualise(f), &Bureau::ActualiseModele); }
  void FermeFenetre(Fenetre& f) override {
    Journalise(journal_.Ferme(f));
    Bureau& b = m_.bureau_;
    Poste(&b, [&b, nom = std::string(f.Nom())] { b.FermeModele(nom); });
  }

  // Modal for the engine: its own timers (the form's Timer1) go on while the
  // form is up, the rest of the bot waits here.
  void MontreAttache() override {
    QEventLoop boucle;
    m_.boucleAttache_ = &boucle;
    m_.Montre();
    boucle.exec();
    m_.boucleAttache_ = nullptr;
    m_.Montre();
  }

  [[noreturn]] void TermineProgramme() override { m_.bureau_.Termine(); }

 private:
  void Journalise(const std::vector<std::string>& lignes) {
    for (const std::string& l : lignes) m_.bureau_.Journ().Ecrit(l);
  }
  // The copy crosses; the model stays on this thread.
  void Envoie(const Fenetre& f, const std::vector<std::string>& lignes, void (Bureau::*applique)(const CopieFenetre&)) {
    Journalise(lignes);
    Bureau& b = m_.bureau_;
    Poste(&b, [&b, applique, c = Copie(f)] { (b.*applique)(c); });
  }

  Moteur& m_;
  sim::JournalFenetres journal_;  // WINDOW and SHOW lines
};

Moteur::Moteur(Bureau& bureau, std::filesystem::path dossier, Hwnd console, Hwnd attache, uint64_t graine,
               bool lecteurReel)
    : bureau_(bureau),
      dossier_(std::move(dossier)),
      lecteur_(boucle_),
      ftp_(std::make_unique<ClientFtpCurl>()),
      dialogues_(std::make_unique<DialoguesMoteur>(*this)) {
#ifdef MELO_LECTEUR_REEL
  if (lecteurReel) {
    reel_ = CreeLecteurReel(dossier_, &boucle_);
    trace_ = std::make_unique<sim::LecteurTrace>(*reel_, [this](const std::string& e) { bureau_.EvenementLecteur(e); });
  }
#else
  (void)lecteurReel;
#endif
  LecteurMedia& lecteur = trace_ ? static_cast<LecteurMedia&>(*trace_) : lecteur_;
  Plateforme pf{boucle_, bureau.Fenetres(), lecteur, *dialogues_, horloge_, *ftp_, dossier_, graine};
  bot_ = std::make_unique<Melorama>(pf);
  bot_->console.Hwnd_ = console;
  bot_->attache.Hwnd_ = attache;
  boucle_.Montre = [this] { Montre(); };
  lecteur_.Evenement = [this](const std::string& e) { bureau_.EvenementLecteur(e); };
}

Moteur::~Moteur() = default;

void Moteur::Demarre() {
  bot_->Demarre();
  ++connexionsTerminees_;
  Montre();
}

void Moteur::Execute(const std::function<void(Melorama&)>& action) {
  action(*bot_);
  Montre();
}

void Moteur::Connexionroom_Click() {
  bot_->connexion.Connexionroom_Click();
  ++connexionsTerminees_;
  Montre();
}

void Moteur::AttacheActivation() { Execute([](Melorama& m) { m.attache.Activation(); }); }
void Moteur::AttacheEnfonce() { Execute([](Melorama& m) { m.attache.BoutonEnfonce(); }); }

void Moteur::AttacheRelache() {
  if (bot_->attache.BoutonRelache() && boucleAttache_) boucleAttache_->quit();
  Montre();
}

void Moteur::Choix(const std::function<void(DirPathShell&)>& action) {
  if (!choix_) return;
  action(*choix_);
  if (!choix_->Visible && boucleChoix_) boucleChoix_->quit();
  Montre();
}

void Moteur::Montre() {
  VueBot v = PrendVue(*bot_, boucleAttache_ != nullptr, connexionsTerminees_, dossier_.string());
  if (vueEnvoyee_ && v == derniere_) return;
  vueEnvoyee_ = true;
  derniere_ = v;
  Bureau& b = bureau_;
  Poste(&b, [&b, v = std::move(v)] { b.Applique(v); });
}

}  // namespace melo::bureau
