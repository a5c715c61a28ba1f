#pragma once
// A bot on a virtual clock with recording fakes for the room window, the
// media player and the message boxes, in a fresh program folder. Shared by
// the console and announcement tests.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BoucleVirtuelle.h"
#include "app/Melorama.h"
#include "app/Profil.h"

namespace melo::banc {

// Records the lines set in the input box and the talk-button presses. Nobody
// talks: both talk buttons stay enabled.
struct FenetresFactices : SystemeFenetres {
  explicit FenetresFactices(BoucleEvenements& b) : boucle(b) {}
  BoucleEvenements& boucle;
  std::vector<std::string> lignes;
  std::vector<std::pair<std::string, int64_t>> pressions;  // "down"/"up" on the talk button, with the time
  std::vector<std::pair<Hwnd, bool>> dessus;
  Hwnd boutonParler = 0;

  void FixeTexte(Hwnd, const std::string& t) override { lignes.push_back(t); }
  long LongueurTexte(Hwnd) override { return 0; }
  std::string LitTexte(Hwnd, long) override { return ""; }
  void BoutonEnfonce(Hwnd h) override {
    if (h == boutonParler) pressions.emplace_back("down", boucle.Maintenant());
  }
  void BoutonRelache(Hwnd h) override {
    if (h == boutonParler) pressions.emplace_back("up", boucle.Maintenant());
  }
  bool EstActive(Hwnd) override { return true; }
  Hwnd EnfantSuivant(Hwnd, Hwnd, const std::string&) override { return 0; }
  Hwnd FenetreSousPointeur() override { return 0; }
  void Dessus(Hwnd h, bool d) override { dessus.emplace_back(h, d); }
};

struct LecteurFactice : LecteurMedia {
  std::string url;
  bool autoStart = true;
  int volume = 50;
  int arrets = 0;
  void FixeURL(const std::string& c) override { url = c; }
  std::string URL() const override { return url; }
  void FixeAutoStart(bool v) override { autoStart = v; }
  bool AutoStart() const override { return autoStart; }
  void FixeVolume(int v) override { volume = v < 0 ? 0 : v > 100 ? 100 : v; }
  int Volume() const override { return volume; }
  void Play() override {}
  void Stop() override { ++arrets; }
  std::string PositionCourante() const override { return ""; }
  int EtatLecture() const override { return 0; }
};

struct BoiteVue {
  std::string texte, titre;
  Icone icone;
  Boutons boutons;
};

struct DialoguesFactices : Dialogues {
  std::vector<BoiteVue> boites;
  std::deque<Reponse> reponses;  // answers to give; Ok when none is left
  Reponse Message(const std::string& t, const std::string& ti, Icone i, Boutons b) override {
    boites.push_back({t, ti, i, b});
    if (reponses.empty()) return Reponse::Ok;
    Reponse r = reponses.front();
    reponses.pop_front();
    return r;
  }
  std::string ChoisitRepertoireData() override { return ""; }
  void MontreAttache() override {}
  [[noreturn]] void TermineProgramme() override { throw FinDuProgramme{}; }
};

struct HorlogeFixe : HorlogeMurale {
  std::string DateCourte() override { return "15/05/2011"; }
  std::string HeureCourte() override { return "14:30:00"; }
};

struct FtpAbsent : ClientFtp {
  bool Ouvre() override { return false; }
  bool Connecte(const std::string&, int, const std::string&, const std::string&) override { return false; }
  bool ChangeRepertoire(const std::string&) override { return false; }
  bool Envoie(const std::string&, const std::string&) override { return false; }
  long DerniereErreur() const override { return 0; }
  std::string DerniereReponse() const override { return ""; }
  void Ferme() override {}
};

// Program folder named after the running test, emptied first.
inline std::filesystem::path DossierDuTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nom = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : nom)
    if (c == '/') c = '_';
  auto d = std::filesystem::temp_directory_path() / "melo_console_tests" / nom;
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// Writes a profile file line by line (Windows-1252 content).
inline void EcritFichier(const std::filesystem::path& p, const std::vector<std::string>& lignes) {
  std::ofstream f(p, std::ios::binary);
  for (const auto& l : lignes) f << l << "\r\n";
}

struct Banc {
  static constexpr Hwnd kConsole = 7, kSaisie = 2, kEnvoi = 3, kParler = 8, kParler2 = 9;

  std::filesystem::path dossier = DossierDuTest();
  BoucleVirtuelle boucle;
  FenetresFactices fenetres{boucle};
  LecteurFactice lecteur;
  DialoguesFactices dialogues;
  HorlogeFixe horloge;
  FtpAbsent ftp;
  std::unique_ptr<Melorama> bot;

  // Builds the bot; write the profile files before.
  Melorama& Cree() {
    bot = std::make_unique<Melorama>(Plateforme{boucle, fenetres, lecteur, dialogues, horloge, ftp, dossier, 1});
    LiaisonSalle& s = bot->salle;
    s.ZoneSaisie = kSaisie;
    s.BoutonEnvoi = kEnvoi;
    s.BoutonParler = kParler;
    s.BoutonParler2 = kParler2;
    fenetres.boutonParler = kParler;
    bot->console.Hwnd_ = kConsole;
    return *bot;
  }
  std::string Ini(const std::string& cle) { return LitIni("Parametres", cle, bot->FichierIni()); }
  std::filesystem::path FichierIni() const { return dossier / "melorama.ini"; }
  std::filesystem::path FichierAnnonces() const { return dossier / "annonces.txt"; }
};

}  // namespace melo::banc
