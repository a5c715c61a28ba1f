/*
 * Runs the bot on an engine thread started by Lance and carries the windows' thread's requests to
 * it: Geste and Execute post to FilMoteur, which runs them against the Moteur built inside that
 * thread. Moteur keeps the last copy of each of the three main windows and, after each gesture,
 * action, loop tick or dialogue, posts only the changed ones to Affichage in one batch. Message
 * boxes block the engine until Affichage answers, through a promise. The attach form and the
 * chooser instead turn a nested modal loop on the engine's thread until their window hides. Script
 * hooks, when set, supply box answers and learn when the chooser opens and when the start
 * procedure returns.
 */
#include "host/Hote.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <map>

#include "app/Melorama.h"
#include "console/DirPathShell.h"
#include "host/HorlogeLocale.h"
#include "host/Options.h"
#include "host/Systeme.h"
#include "playback/LecteurSimule.h"
#include "scenario/Journal.h"
#include "scenario/JournalFenetres.h"
#include "scenario/LecteurTrace.h"
#include "support/GestionInstance.h"
#include "support/Texte.h"

namespace melo::hote {
namespace {

// The windows the engine shows by their state rather than by calls.
constexpr const char* kFenetresPrincipales[] = {"Principale", "ConnexMan", "Controle"};
// A script run's silent titles play this long when their file gives no length.
constexpr int64_t kDureeParDefautMs = 1000;

}  // namespace

CopieFenetre Copie(const Fenetre& f) {
  // The entries' values are appended after the controls, so the copy compared in Montre reflects
  // both.
  CopieFenetre c{f.Nom(), f.Caption(), f.Ancre(), f.Visible, f.Dessus(), f.Modale(), f.Controles()};
  for (ValeurControle& e : f.Entrees()) c.controles.push_back(std::move(e));
  return c;
}

// Everything that lives on the engine's thread.
class Hote::Moteur : public Dialogues {
 public:
  // The silent player's callback and settings come first, because the trace built on the real
  // player reuses silencieux_.Evenement.
  Moteur(Hote& h, BoucleEvenements& boucle)
      : h_(h), boucle_(boucle), silencieux_(boucle), ftp_(CreeClientFtp()), journal_(h.options_.dossier) {
    const auto& dossier = h.options_.dossier;
    silencieux_.Evenement = [this](const std::string& e) { Journalise(scenario::LigneLecteur(e, h_.options_.dossier)); };
    silencieux_.DureeDuFichier = true;
    silencieux_.DureeTitreMs = kDureeParDefautMs;
    // Without a real player, or when none could be created, trace_ stays null and the bot gets the
    // silent player.
    if (h.options_.lecteurReel) reel_ = CreeLecteurReel(dossier, &boucle_);
    if (reel_) trace_ = std::make_unique<scenario::LecteurTrace>(*reel_, silencieux_.Evenement);
    LecteurMedia& lecteur = trace_ ? static_cast<LecteurMedia&>(*trace_) : silencieux_;
    Plateforme pf{boucle_, h.salle_, lecteur, *this, horloge_, *ftp_, dossier, h.options_.graine, h.options_.musiqueDemo};
    bot_ = std::make_unique<Melorama>(pf);
    // A 100 ms timer, started only while the chooser is up, drives its Timer1_Timer and then sends
    // what that changed.
    timerChoix_ = boucle_.CreeMinuterie("Timer1", 100, [this] {
      if (choix_) choix_->Timer1_Timer();
      Montre();
    });
  }

  Melorama& Bot() { return *bot_; }
  LecteurSimule& Silencieux() { return silencieux_; }

  // The handles are set before the bot starts, and the script hears ConnexionTerminee only once
  // Demarre has returned.
  void Demarre(Hwnd console, Hwnd attache) {
    bot_->console.Hwnd_ = console;
    bot_->attache.Hwnd_ = attache;
    bot_->Demarre();
    ConnexionTerminee();
    Montre();
  }

  void Geste(const std::string& fenetre, const melo::Geste& g, const std::function<void()>& fait) {
    // "DirPathShell" reaches the chooser only while it is up; otherwise f is null and the gesture
    // is dropped.
    Fenetre* f = fenetre == "DirPathShell" ? choix_ : bot_->FenetreNommee(fenetre);
    if (f) f->Evenement(g);
    // The script's `start` waits for the start button's procedure to return.
    if (fenetre == "Principale" && g.type == TypeGeste::Clic) ConnexionTerminee();
    Montre();
    // `fait` runs after Montre, so the changes are already posted when the caller resumes.
    if (fait) fait();
  }

  // Sends the front end what changed since the last time, and ends a modal
  // loop whose window went away.
  void Montre() {
    // All the sends are gathered into one post, so the front end applies one pass's changes
    // together.
    std::vector<std::function<void(Affichage&)>> envois;
    for (const char* nom : kFenetresPrincipales) {
      CopieFenetre c = Copie(*bot_->FenetreNommee(nom));
      CopieFenetre& avant = copies_[nom];
      // A default copy has an empty name, which marks a window never sent.
      const bool premiere = avant.nom.empty();
      if (!premiere && c == avant) continue;
      // Hidden last time and visible now sends Montre with the full copy; visible now and hidden
      // before, or first seen hidden, sends Cache; visible both times with changed content sends
      // Actualise.
      if (c.visible && (premiere || !avant.visible))
        envois.push_back([c](Affichage& a) { a.Montre(c); });
      else if (!c.visible && (premiere || avant.visible))
        envois.push_back([n = c.nom](Affichage& a) { a.Cache(n); });
      else
        envois.push_back([c](Affichage& a) { a.Actualise(c); });
      avant = std::move(c);
    }
    if (!envois.empty()) {
      Affichage& a = h_.affichage_;
      a.Poste([&a, envois = std::move(envois)] {
        for (const auto& envoi : envois) envoi(a);
      });
    }
    // Only the innermost modal loop is ended, and only once: quittee keeps QuitteModal from being
    // called again on later passes.
    if (!modales_.empty() && !modales_.back().quittee && modales_.back().fini()) {
      modales_.back().quittee = true;
      h_.fil_.QuitteModal();
    }
  }

  // --- Dialogues ---

  Reponse Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons) override {
    // The windows are brought up to date before the box covers them.
    Montre();
    Journalise(scenario::LigneBoite(texte, titre, h_.options_.dossier));
    std::optional<Reponse> script;
    if (h_.script_) script = h_.script_->ReponseBoite(boutons);
    Affichage& a = h_.affichage_;
    // The engine blocks here until the windows' thread has shown the box and returned its answer,
    // or the script's answer.
    const Reponse r = AttendFenetres([&] { return a.Message(texte, titre, icone, boutons, script); });
    // A box with only Ok leaves no answer line.
    if (boutons != Boutons::Ok) Journalise(scenario::LigneReponse(r));
    return r;
  }

  // Modal for the engine as the attach form is: the chooser's timer and
  // events run here until the model hides its window.
  std::string ChoisitRepertoireData() override {
    Montre();
    // The chooser lives on this frame; choix_ points to it only until the modal loop ends, so no
    // gesture or tick can reach it after return.
    std::unique_ptr<Disques> disques = CreeDisques();
    DirPathShell d(*this, *disques);
    choix_ = &d;
    d.Chargement(TexteFs(h_.options_.dossier));
    timerChoix_->Demarre();
    // The script is told only when Chargement left the chooser visible.
    if (h_.script_ && d.Visible) h_.script_->ChoixOuvert();
    Modale([&d] { return !d.Visible; });
    timerChoix_->Arrete();
    choix_ = nullptr;
    Montre();
    return d.CheminData;
  }

  void MontreAttache() override {
    Modale([this] { return !bot_->attache.Visible; });
  }

  // Each window call logs the journal's lines first, then posts its copy.
  void MontreFenetre(Fenetre& f) override { Envoie(journal_.Montre(f), [c = Copie(f)](Affichage& a) { a.Montre(c); }); }
  void ActualiseFenetre(Fenetre& f) override {
    Envoie(journal_.Actualise(f), [c = Copie(f)](Affichage& a) { a.Actualise(c); });
  }
  void FermeFenetre(Fenetre& f) override {
    Envoie(journal_.Ferme(f), [n = std::string(f.Nom())](Affichage& a) { a.Cache(n); });
  }

  [[noreturn]] void TermineProgramme() override {
    h_.affichage_.Termine(0);
    std::abort();  // Termine never returns
  }

 private:
  struct Modal {
    std::function<bool()> fini;
    bool quittee = false;
  };

  // The engine waits for the windows, as a modal box makes it wait.
  template <class F>
  auto AttendFenetres(F f) -> decltype(f()) {
    // The lambda may capture by reference because this frame waits on futur.get() until set_value
    // has run.
    std::promise<decltype(f())> fait;
    auto futur = fait.get_future();
    h_.affichage_.Poste([&] { fait.set_value(f()); });
    return futur.get();
  }

  // Montre may already find the window gone and set quittee, in which case the loop is not
  // entered; the entry is popped afterwards and the changes are sent again.
  void Modale(std::function<bool()> fini) {
    modales_.push_back({std::move(fini)});
    Montre();
    if (!modales_.back().quittee) h_.fil_.TourneModal();
    modales_.pop_back();
    Montre();
  }

  void Envoie(const std::vector<std::string>& lignes, std::function<void(Affichage&)> envoi) {
    for (const std::string& l : lignes) Journalise(l);
    Affichage& a = h_.affichage_;
    a.Poste([&a, envoi = std::move(envoi)] { envoi(a); });
  }

  void Journalise(const std::string& l) { h_.affichage_.Journalise(l); }
  void ConnexionTerminee() {
    if (h_.script_) h_.script_->ConnexionTerminee();
  }

  Hote& h_;
  BoucleEvenements& boucle_;
  LecteurSimule silencieux_;
  std::unique_ptr<LecteurMedia> reel_;
  std::unique_ptr<scenario::LecteurTrace> trace_;
  HorlogeLocale horloge_;
  std::unique_ptr<ClientFtp> ftp_;
  std::unique_ptr<Melorama> bot_;
  scenario::JournalFenetres journal_;
  Minuterie* timerChoix_ = nullptr;
  DirPathShell* choix_ = nullptr;  // while the chooser is up
  std::vector<Modal> modales_;
  // The last copy sent for each main window, by name.
  std::map<std::string, CopieFenetre> copies_;
};

OptionsHote OptionsHote::De(const Options& o) {
  // A seed of 0 makes Lance draw one from the clock; termineAutresCopies keeps its default.
  OptionsHote h{o.dossier, 0, o.LecteurReel()};
  h.musiqueDemo = o.musiqueDemo;
  return h;
}

Hote::Hote(Affichage& affichage, FilMoteur& fil, SystemeFenetres& salle, OptionsHote options)
    : affichage_(affichage), fil_(fil), salle_(salle), options_(std::move(options)) {}

Hote::~Hote() { Arrete(); }

void Hote::Lance(Hwnd console, Hwnd attache) {
  if (options_.termineAutresCopies) GestionInstance().TermineAutresInstances(0);
  // A zero seed becomes the milliseconds since the epoch, so each run draws differently.
  if (options_.graine == 0)
    options_.graine = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
  // Set before the thread starts, so gestures and actions are accepted from here on.
  lance_ = true;
  fil_.Demarre([this, console, attache](BoucleEvenements& boucle) {
    moteur_ = std::make_unique<Moteur>(*this, boucle);
    // After each turn of the engine's loop, what changed is sent to the windows.
    fil_.ApresTic([this] { moteur_->Montre(); });
    moteur_->Demarre(console, attache);
  });
}

void Hote::Geste(const std::string& fenetre, melo::Geste g, std::function<void()> fait) {
  // Gestures are dropped before Lance and after Arrete.
  if (!lance_) return;
  fil_.Poste([this, fenetre, g = std::move(g), fait = std::move(fait)] { moteur_->Geste(fenetre, g, fait); });
}

void Hote::Execute(std::function<void(Melorama&)> action, std::function<void()> fait) {
  if (!lance_) return;
  fil_.Poste([this, action = std::move(action), fait = std::move(fait)] {
    if (action) action(moteur_->Bot());
    moteur_->Montre();
    if (fait) fait();
  });
}

LecteurSimule& Hote::LecteurScripte() { return moteur_->Silencieux(); }

void Hote::Arrete() {
  if (!lance_) return;
  lance_ = false;
  // The Moteur is destroyed on the engine's thread, where it was built.
  fil_.Arrete([this] { moteur_.reset(); });
}

}  // namespace melo::hote
