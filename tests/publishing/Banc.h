#pragma once
// Test bench of the list publishing: a local FTP server in a child process,
// and a whole bot on fakes of the platform with the real libcurl client.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BoucleVirtuelle.h"
#include "app/Melorama.h"
#ifdef _WIN32
#include "publishing/win32/ClientFtpWinInet.h"
#else
#include "publishing/curl/ClientFtpCurl.h"
#endif

namespace melo::essai {

// The system's FTP client, with the short waits of the tests.
#ifdef _WIN32
using ClientFtpSysteme = ClientFtpWinInet;
inline ClientFtpWinInet::Delais DelaisCourts() { return {2000, 2000}; }
#else
using ClientFtpSysteme = ClientFtpCurl;
inline ClientFtpCurl::Delais DelaisCourts() { return {2000, 2000, 3000, 3000}; }
#endif

// A temporary folder, removed with its content at the end.
class DossierTemporaire {
 public:
  DossierTemporaire();
  ~DossierTemporaire();
  const std::filesystem::path& Chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};

// tests/publishing/serveur_ftp.py on 127.0.0.1, stopped when destroyed. Under
// Wine the test stage starts the servers and names them in the environment:
// MELO_FTP_PORT and MELO_FTP_RACINE (the real one), MELO_FTP_MUET.
class ServeurFtpLocal {
 public:
  explicit ServeurFtpLocal(const std::vector<std::string>& arguments);
  ~ServeurFtpLocal();
  ServeurFtpLocal(const ServeurFtpLocal&) = delete;
  ServeurFtpLocal& operator=(const ServeurFtpLocal&) = delete;
  int Port() const { return port_; }

 private:
  void Arrete();
  int pid_ = -1;
  int entree_ = -1;  // the server's standard input: closing it stops the server
  int port_ = 0;
};

inline constexpr const char* kUtilisateur = "robot";
inline constexpr const char* kMotDePasse = "m0t de passe";

// One real server for the whole test program, user kUtilisateur, with a
// sub-folder "listes" in its root.
ServeurFtpLocal& ServeurReel();
const std::filesystem::path& RacineServeur();
// A server that accepts connections and never says a word.
ServeurFtpLocal& ServeurMuet();
// A port of 127.0.0.1 where nobody listens.
int PortFerme();

// File helpers.
std::string LitFichier(const std::filesystem::path& p);
void EcritFichierVide(const std::filesystem::path& p);

struct Boite {
  std::string texte, titre;
  Icone icone;
  Boutons boutons;
};

class FenetresFactices : public SystemeFenetres {
 public:
  static constexpr Hwnd kSaisie = 11, kEnvoi = 12;
  std::vector<std::string> lignes;  // the lines posted in the room
  std::vector<bool> dessus;         // keep-above calls

  void FixeTexte(Hwnd h, const std::string& t) override { textes_[h] = t; }
  long LongueurTexte(Hwnd) override { return 0; }
  std::string LitTexte(Hwnd, long) override { return ""; }
  void BoutonEnfonce(Hwnd) override {}
  void BoutonRelache(Hwnd h) override {
    if (h == kEnvoi) lignes.push_back(textes_[kSaisie]);
  }
  bool EstActive(Hwnd) override { return true; }
  Hwnd EnfantSuivant(Hwnd, Hwnd, const std::string&) override { return 0; }
  Hwnd FenetreSousPointeur() override { return 0; }
  void Dessus(Hwnd, bool d) override { dessus.push_back(d); }

 private:
  std::map<Hwnd, std::string> textes_;
};

class LecteurFactice : public LecteurMedia {
 public:
  void FixeURL(const std::string& c) override { url_ = c; }
  std::string URL() const override { return url_; }
  void FixeAutoStart(bool) override {}
  bool AutoStart() const override { return false; }
  void FixeVolume(int) override {}
  int Volume() const override { return 50; }
  void Play() override {}
  void Stop() override {}
  std::string PositionCourante() const override { return ""; }
  int EtatLecture() const override { return 0; }

 private:
  std::string url_;
};

class DialoguesFactices : public Dialogues {
 public:
  std::vector<Boite> boites;
  std::deque<Reponse> reponses;   // answers in order; then OK, or No for a question
  std::function<void()> pendant;  // run once, while the next box is open

  Reponse Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons) override;
  std::string ChoisitRepertoireData() override { return ""; }
  void MontreAttache() override {}
  [[noreturn]] void TermineProgramme() override { throw FinDuProgramme{}; }
  std::vector<std::string> Textes() const;
};

class HorlogeFactice : public HorlogeMurale {
 public:
  std::string date = "15/05/2011", heure = "14:30:00";
  std::string DateCourte() override { return date; }
  std::string HeureCourte() override { return heure; }
};

// A bot in a temporary program folder, nickname "Bob", with the library
// folder "data" (empty until the test fills it) and short FTP waits.
class Banc {
 public:
  static constexpr const char* kPhrase = "phrase de test 20 c.";

  // `autreFtp`: a client to use instead of the libcurl one.
  explicit Banc(ClientFtp* autreFtp = nullptr);
  ~Banc();

  const std::filesystem::path& Dossier() const { return dossier_.Chemin(); }
  Melorama& Bot() { return *bot_; }
  Publication& Pub() { return bot_->publication; }

  // Creates data/<repertoire>/<fichier> for each file (empty files), and
  // indexes the directories in the order given.
  void Remplit(const std::vector<std::pair<std::string, std::vector<std::string>>>& repertoires);
  // Writes DefinitionListes into melorama.ini.
  void Definition(const std::string& texte);
  // A definition text: host, user and password encrypted with the phrase.
  static std::string Texte(const std::string& hote, const std::string& utilisateur, const std::string& motDePasse,
                           const std::string& adresse, const std::string& repertoire);
  // The definition of the real server, public address "http://listes.test/m".
  void DefinitionServeurReel(const std::string& repertoire = "listes");

  DossierTemporaire dossier_;
  BoucleVirtuelle boucle;
  FenetresFactices fenetres;
  LecteurFactice lecteur;
  DialoguesFactices dialogues;
  HorlogeFactice horloge;
  ClientFtpSysteme ftp;

 private:
  std::unique_ptr<Melorama> bot_;
};

}  // namespace melo::essai
