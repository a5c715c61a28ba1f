#pragma once
// A bot on a virtual clock with recording fakes for the room window, the
// media player and the message boxes (over the fixtures' do-nothing ones), in a fresh program folder. Shared by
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
#include "fixtures/PlateformeFactice.h"

namespace melo::banc {

// Records the lines set in the input box, the talk-button presses and the
// keep-above calls. Nobody talks: both talk buttons stay enabled.
struct FenetresFactices : fixtures::FenetresFactices {
  explicit FenetresFactices(BoucleEvenements& b) : boucle(b) {}
  BoucleEvenements& boucle;
  std::vector<std::string> lignes;
  std::vector<std::pair<std::string, int64_t>> pressions;  // "down"/"up" on the talk button, with the time
  std::vector<std::pair<Hwnd, bool>> dessus;
  Hwnd boutonParler = 0;

  void FixeTexte(Hwnd, const std::string& t) override { lignes.push_back(t); }
  void BoutonEnfonce(Hwnd h) override {
    if (h == boutonParler) pressions.emplace_back("down", boucle.Maintenant());
  }
  void BoutonRelache(Hwnd h) override {
    if (h == boutonParler) pressions.emplace_back("up", boucle.Maintenant());
  }
  bool EstActive(Hwnd) override { return true; }
  void Dessus(Hwnd h, bool d) override { dessus.emplace_back(h, d); }
};

struct LecteurFactice : fixtures::LecteurFactice {
  int arrets = 0;
  void Stop() override { ++arrets; }
};

struct BoiteVue {
  std::string texte, titre;
  Icone icone;
  Boutons boutons;
};

// Records every box with its buttons and gives the queued answers.
struct DialoguesFactices : fixtures::DialoguesFactices {
  std::vector<BoiteVue> boites;
  std::deque<Reponse> reponses;  // answers to give; Ok when none is left
  Reponse Message(const std::string& t, const std::string& ti, Icone i, Boutons b) override {
    boites.push_back({t, ti, i, b});
    if (reponses.empty()) return Reponse::Ok;
    Reponse r = reponses.front();
    reponses.pop_front();
    return r;
  }
  // "open NAME", "closed NAME" for the program's windows.
  std::vector<std::string> fenetres;
  void MontreFenetre(Fenetre& f) override { fenetres.push_back(std::string("open ") + f.Nom()); }
  void FermeFenetre(Fenetre& f) override { fenetres.push_back(std::string("closed ") + f.Nom()); }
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
  fixtures::HorlogeFactice horloge;
  fixtures::FtpFactice ftp;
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
