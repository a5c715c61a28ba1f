#include "sim/Simulateur.h"

#include <cstdio>
#include <map>
#include <istream>
#include <ostream>

#include "roomlink/LignesSalle.h"
#include "sim/Directives.h"
#include "sim/Etat.h"
#include "support/Texte.h"

#ifdef _WIN32
#include "publishing/win32/ClientFtpWinInet.h"
using ClientFtpSysteme = melo::ClientFtpWinInet;
#else
#include "publishing/curl/ClientFtpCurl.h"
using ClientFtpSysteme = melo::ClientFtpCurl;
#endif

namespace melo::sim {
namespace {

using texte::VersAnsi;
using texte::VersUtf8;

}  // namespace

class Simulateur::Dialogues : public melo::Dialogues {
 public:
  explicit Dialogues(Simulateur& s) : s_(s) {}

  Reponse Message(const std::string& texte, const std::string& titre, Icone, Boutons boutons) override {
    // Paths inside the program's folder are shown relative to it, so that a
    // transcript does not depend on where the folder is.
    s_.Imprime(LigneBoite(texte, titre, s_.dossier_));
    if (boutons == Boutons::Ok) return Reponse::Ok;
    std::string mot = s_.reponses_.empty() ? "" : s_.reponses_.front();
    if (!s_.reponses_.empty()) s_.reponses_.pop_front();
    if (mot.empty()) mot = boutons == Boutons::OkAnnulerDefautAnnuler ? "cancel" : "yes";
    const bool accepte = mot == "yes" || mot == "ok";
    Reponse r = boutons == Boutons::OuiNon ? (accepte ? Reponse::Oui : Reponse::Non)
                                           : (accepte ? Reponse::Ok : Reponse::Annuler);
    const char* dit = r == Reponse::Oui ? "yes" : r == Reponse::Non ? "no" : r == Reponse::Ok ? "ok" : "cancel";
    s_.Imprime(std::string("ANSWER ") + dit);
    return r;
  }

  std::string ChoisitRepertoireData() override { return s_.ChoixRepertoire(); }

  void MontreFenetre(Fenetre& f) override { s_.ImprimeFenetre(f, "open"); }
  void ActualiseFenetre(Fenetre& f) override { s_.ImprimeFenetre(f, nullptr); }
  void FermeFenetre(Fenetre& f) override { s_.ImprimeFenetre(f, "closed"); }

  // The operator's drag succeeds at once on the simulated room.
  void MontreAttache() override {
    ConnexMan& a = s_.bot_->attache;
    a.Activation();
    a.BoutonEnfonce();
    if (s_.salleReelle_)
      s_.salleReelle_->PointeSurSalle();
    else
      s_.salle_->PointeSur(SalleSimulee::kSalle);
    a.Timer1_Timer();
    a.BoutonRelache();
  }

  [[noreturn]] void TermineProgramme() override {
    s_.Imprime("EXIT");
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
    long long s = Secondes() % 86400;
    char t[64];
    std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return t;
  }

 private:
  static long long JourDebut() { return 15109; }  // 2011-05-15
  long long Secondes() const { return 14 * 3600 + 30 * 60 + b_.Maintenant() / 1000; }
  BoucleEvenements& b_;
};

Simulateur::Simulateur(std::filesystem::path dossier, uint64_t graine, std::function<void(const std::string&)> sortie,
                       TempsReel* reel, FabriqueSalle salle)
    : dossier_(std::move(dossier)), graine_(graine), sortie_(std::move(sortie)), reel_(reel) {
  if (reel_) temps_ = &reel_->boucle;
  salle_ = std::make_unique<SalleSimulee>(*temps_, pseudo_);
  if (salle) salleReelle_ = salle(*salle_);
  salle_->Evenement = [this](const std::string& e) { Imprime(LigneSalle(e)); };
  lecteur_ = std::make_unique<LecteurSimule>(boucle_);
  lecteur_->Evenement = [this](const std::string& e) {
    size_t esp = e.find(' ');
    Imprime(e.substr(0, esp + 1) + Relatif(e.substr(esp + 1)));
  };
  if (reel_) trace_ = std::make_unique<LecteurTrace>(reel_->lecteur, lecteur_->Evenement);
  LecteurMedia& lecteur = reel_ ? static_cast<LecteurMedia&>(*trace_) : *lecteur_;
  dialogues_ = std::make_unique<Dialogues>(*this);
  journal_ = std::make_unique<JournalFenetres>(dossier_);
  horloge_ = std::make_unique<Horloge>(*temps_);
  ftp_ = std::make_unique<ClientFtpSysteme>();
  SystemeFenetres& fenetres = salleReelle_ ? salleReelle_->Fenetres() : *salle_;
  Plateforme pf{*temps_, fenetres, lecteur, *dialogues_, *horloge_, *ftp_, dossier_, graine_};
  bot_ = std::make_unique<Melorama>(pf);
}

Simulateur::~Simulateur() = default;

std::string Simulateur::Echappe(const std::string& ansi) {
  std::string o;
  for (char c : VersUtf8(ansi)) {
    if (c == '\\')
      o += "\\\\";
    else if (c == '\r')
      o += "\\r";
    else if (c == '\n')
      o += "\\n";
    else
      o += c;
  }
  return o;
}

void Simulateur::Imprime(const std::string& evenement) {
  const int64_t t = temps_->Maintenant();
  char h[32];
  std::snprintf(h, sizeof h, "[%lld.%03lld] ", static_cast<long long>(t / 1000), static_cast<long long>(t % 1000));
  transcript_.push_back(h + evenement);
  if (sortie_) sortie_(transcript_.back());
}


std::string Simulateur::Relatif(const std::string& chemin) const { return CheminRelatif(chemin, dossier_); }

void Simulateur::Protege(const std::function<void()>& action) {
  try {
    action();
  } catch (const FinDuProgramme&) {
    termine_ = true;
  }
}

void Simulateur::Execute(const std::string& directive) {
  if (termine_) return;
  Lecture l(directive);
  const std::string verbe = l.Mot();
  auto sansArgument = [&] { l.Termine(verbe); };
  if (verbe == "nick") {
    if (demarre_) throw ErreurScript("nick after start");
    pseudo_ = VersAnsi(l.Mot());
    if (pseudo_.empty() || !l.Fini()) throw ErreurScript("nick takes one word");
    salle_->FixePseudo(pseudo_);
  } else if (verbe == "start") {
    sansArgument();
    if (demarre_) throw ErreurScript("start given twice");
    demarre_ = true;
    // Lines given before start reach the chat one after each line the bot
    // posts while it starts, as if users typed meanwhile.
    salle_->ApresLigneRobot = [this] { LigneTenueSuivante(); };
    Protege([this] { bot_->Demarre(); });
    salle_->ApresLigneRobot = nullptr;
    while (!termine_ && LigneTenueSuivante()) {
    }
  } else if (verbe == "answer") {
    std::string m = l.Mot();
    if ((m != "yes" && m != "no" && m != "ok" && m != "cancel") || !l.Fini())
      throw ErreurScript("answer takes yes, no, ok or cancel");
    reponses_.push_back(m);
  } else if (verbe == "choose") {
    std::string c = l.Reste();
    if (c.empty()) throw ErreurScript("choose takes a path or none");
    choix_.push_back(c == "none" ? std::nullopt : std::optional<std::string>(c));
  } else if (verbe == "wait") {
    double s = Secondes(l.Mot());
    sansArgument();
    Protege([&] { reel_ ? reel_->avance(Ms(s)) : boucle_.Avance(Ms(s)); });
  } else if (reel_ && (verbe == "title-length" || verbe == "end-title" || verbe == "player")) {
    throw ErreurScript(verbe + " needs the simulated player");
  } else if (verbe == "title-length") {
    double s = Secondes(l.Mot());
    sansArgument();
    lecteur_->DureeTitreMs = Ms(s);
  } else if (verbe == "end-title") {
    sansArgument();
    Protege([this] { lecteur_->TermineTitre(); });
  } else if (verbe == "player") {
    std::string m = l.Mot();
    if (!l.Fini() || (m != "fail" && m != "stall")) throw ErreurScript("player takes fail or stall");
    (m == "fail" ? lecteur_->EchecProchain : lecteur_->BlocageProchain) = true;
  } else if (verbe == "state") {
    sansArgument();
    Etat();
  } else if (verbe == "queue") {
    sansArgument();
    File();
  } else if (EstDirectiveFenetre(verbe)) {
    if (!demarre_) throw ErreurScript(verbe + " before start");
    const std::string action = l.Mot();
    DirectiveFenetre(verbe, action, l.Reste());
  } else if (verbe == "console") {
    if (!demarre_) throw ErreurScript("console before start");
    const std::string action = l.Mot();
    Console(action, l.Reste());
  } else if (verbe == "say" || verbe == "pm" || verbe == "pmfr" || verbe == "join" || verbe == "joinfr" ||
             verbe == "block" || verbe == "unblock" || verbe == "refuse-audio" || verbe == "line" ||
             verbe == "clear" || verbe == "talk" || verbe == "gone") {
    std::vector<std::string> mots;
    std::string reste;
    if (verbe == "say" || verbe == "pm" || verbe == "pmfr" || verbe == "talk") {
      mots.push_back(l.Mot());
      reste = l.Reste();
    } else if (verbe == "join" || verbe == "joinfr" || verbe == "block" || verbe == "unblock") {
      mots.push_back(l.Mot());
      sansArgument();
    } else if (verbe == "line") {
      reste = l.Reste();
    } else {
      sansArgument();
    }
    if (!mots.empty() && mots[0].empty()) throw ErreurScript(verbe + " needs a nickname");
    EvenementSalle(verbe, mots, reste);
  } else {
    throw ErreurScript("unknown directive: " + verbe);
  }
}

void Simulateur::EvenementSalle(const std::string& verbe, const std::vector<std::string>& mots,
                                const std::string& reste) {
  const std::string nick = mots.empty() ? "" : mots[0];
  if (auto ligne = LigneAction(verbe, VersAnsi(nick), VersAnsi(reste), pseudo_)) {
    if (demarre_) {
      AjouteAuChat(*ligne);
    } else {
      lignesDemarrage_.push_back(*ligne);
    }
    return;
  }
  if (!demarre_ && verbe != "gone") throw ErreurScript(verbe + " before start");
  if (verbe == "clear") {
    salle_->Efface();
  } else if (verbe == "gone") {
    salle_->Ferme();
  } else if (verbe == "talk") {
    salle_->Parle(VersAnsi(nick), Ms(Secondes(reste)));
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
  Imprime("CHAT " + Echappe(ligne));
}

// The console's buttons, clickable label and menu entries without argument.
static const std::map<std::string, void (Controle::*)()>& ClicsConsole() {
  static const std::map<std::string, void (Controle::*)()> clics = {
      {"stop", &Controle::Stop},          {"skip", &Controle::Skip},
      {"pause", &Controle::Pause},        {"resume", &Controle::Reprise},
      {"auto", &Controle::Auto},          {"talk", &Controle::LabelParler_Click},
      {"change-data", &Controle::ChangerRepertoireData}, {"quit", &Controle::Quitter},
      {"verify", &Controle::verifierMP3_Click},     {"browser", &Controle::Label29_Click},
      {"announcements-editor", &Controle::Command3_Click}, {"rights", &Controle::Droits_Click},
      {"preferences", &Controle::Preferences_Click}, {"help", &Controle::Aide_Click},
  };
  return clics;
}

void Simulateur::Console(const std::string& action, const std::string& reste) {
  Controle& c = bot_->console;
  auto surOff = [&] { return SurOff(action, reste); };
  auto sansTexte = [&] {
    if (!reste.empty()) throw ErreurScript("unexpected argument to console " + action);
  };
  std::function<void()> faire;
  if (auto clic = ClicsConsole().find(action); clic != ClicsConsole().end()) {
    sansTexte();
    faire = [&c, m = clic->second] { (c.*m)(); };
  } else if (action == "publish") {
    sansTexte();
    faire = [this] { bot_->publication.ListeFichiers_Click(); };
  } else if (action == "entry") {
    faire = [&] { c.Text1_Entree(VersAnsi(reste)); };
  } else if (action == "volume") {
    const int v = Volume(reste);
    faire = [&c, v] {
      if (v != c.ScrollVolume) c.ScrollVolume_Change(v);
    };
  } else if (action == "announcements") {
    const bool on = surOff();
    faire = [&c, on] {
      if (on != c.Check1) c.Check1_Change(on);
    };
  } else if (action == "antisilence") {
    const bool on = surOff();
    faire = [&c, on] {
      if (on != c.Check2) c.Check2_Change(on);
    };
  } else if (action == "period") {
    // A hidden box cannot be clicked nor typed in.
    faire = [&] {
      if (!c.PeriodeVisible) return;
      c.Text2_Click();
      c.Text2 = VersAnsi(reste);
      c.Text2_Entree();
    };
  } else if (action == "silence") {
    faire = [&] {
      if (!c.SilenceVisible) return;
      c.Text3_Click();
      c.Text3 = VersAnsi(reste);
      c.Text3_Entree();
    };
  } else if (action == "ontop") {
    if (reste != "yes" && reste != "no") throw ErreurScript("console ontop takes yes or no");
    faire = [&] { reste == "yes" ? c.ToujoursDessusOui() : c.ToujoursDessusNon(); };
  } else {
    throw ErreurScript("unknown console action: " + action);
  }
  Protege(faire);
}

void Simulateur::Etat() {
  for (const std::string& l : LignesEtat(*bot_, [this](const std::string& c) { return Relatif(c); })) Imprime(l);
}

void Simulateur::File() {
  for (const std::string& l : LignesFile(bot_->file)) Imprime(l);
}

int Simulateur::ExecuteScript(std::istream& script, std::ostream& erreurs) {
  std::string ligne;
  int numero = 0;
  while (!termine_ && std::getline(script, ligne)) {
    ++numero;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne[0] == '#') continue;
    try {
      Execute(ligne);
    } catch (const ErreurScript& e) {
      erreurs << "melorama-sim: line " << numero << ": " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace melo::sim
