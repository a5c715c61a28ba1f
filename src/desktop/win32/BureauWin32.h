#pragma once
// The windows' thread of the Win32 program: the host's Affichage (windows
// drawn from the engine's copies, message boxes, the journal), the script's
// Operateur acting in the real controls, and the demonstration room
// melorama-salle.exe reached as another program.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "desktop/win32/FenetreWin32.h"
#include "host/Affichage.h"
#include "host/Hote.h"
#include "host/Journal.h"
#include "host/Operateur.h"
#include "support/FilePostee.h"

namespace melo::bureau {

// What the room program and this one say through WM_COPYDATA (dwData).
enum CanalSalle : ULONG_PTR {
  kSalleLigne = 1,   // a line in the chat (Windows-1252)
  kSalleEfface = 2,
  kSalleFerme = 3,
  kSalleParle = 4,   // "pseudo\tms"
  kSallePseudo = 5,  // the bot's nickname
  kSalleEvenement = 100,  // the room's event: "ROOM ...", "PM ...", "TALK on|off"
  kSalleBonjour = 101,    // the room's window is up (wParam)
};

class BureauWin32 : public hote::Affichage {
 public:
  BureauWin32(std::filesystem::path dossier, hote::Journal& journal, bool script);
  ~BureauWin32() override;

  void Relie(hote::Hote& hote) { hote_ = &hote; }
  FenetreWin32* Fenetre(const std::string& nom);  // built on first use; the windows' thread
  HWND Cachee() const { return cachee_; }
  HCURSOR Main() const { return main_; }  // the attach form's hand
  // Starts melorama-salle.exe, which reaches this program's hidden window.
  bool DemarreSalle(const std::string& pseudo);
  HWND Salle(int attenteMs);  // the room's window once it said hello, or null
  int Boucle();

  // Runs f on the windows' thread and waits for it.
  template <class F>
  auto Sur(F f) -> decltype(f()) {
    if (GetCurrentThreadId() == fil_) return f();
    auto tache = std::make_shared<std::packaged_task<decltype(f())()>>(std::move(f));
    auto futur = tache->get_future();
    Poste([tache] { (*tache)(); });
    return futur.get();
  }

  // Affichage
  void Poste(std::function<void()> f) override;
  void Journalise(const std::string& ligne) override;
  [[noreturn]] void Termine(int statut) override;
  void Montre(const hote::CopieFenetre& c) override;
  void Actualise(const hote::CopieFenetre& c) override;
  void Cache(const std::string& fenetre) override;
  Reponse Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons,
                  std::optional<Reponse> script) override;

  LRESULT ProcedureCachee(UINT msg, WPARAM wp, LPARAM lp);

 private:
  void Vide();
  void PresseBoite();
  void Attache(FenetreWin32& f);
  void Logo(FenetreWin32& f);
  void ChargeMain(UINT dpi);
  HWND Proprietaire();

  std::filesystem::path dossier_;
  hote::Journal& journal_;
  bool script_;
  DWORD fil_;
  HWND cachee_ = nullptr;
  hote::Hote* hote_ = nullptr;
  std::map<std::string, std::unique_ptr<FenetreWin32>> fenetres_;
  std::string modale_;
  HCURSOR main_ = nullptr;
  UINT dpiMain_ = 0;
  bool glisse_ = false;
  FilePostee poste_;
  struct Boite {
    std::wstring titre;
    int bouton = 0;
  } boite_;
  PROCESS_INFORMATION salleProcessus_{};
  std::atomic<HWND> salle_{nullptr};
};

class OperateurWin32 : public hote::Operateur {
 public:
  explicit OperateurWin32(BureauWin32& b) : b_(b) {}
  bool Visible(const std::string& fenetre) override;
  bool ControleVisible(const std::string& fenetre, const std::string& controle) override;
  bool ControleActif(const std::string& fenetre, const std::string& controle) override;
  void Clique(const std::string& fenetre, const std::string& controle) override;
  void Menu(const std::string& fenetre, const std::string& controle) override;
  void Tape(const std::string& fenetre, const std::string& controle, const std::string& texte) override;
  void Entree(const std::string& fenetre, const std::string& controle) override;
  bool Ligne(const std::string& fenetre, const std::string& controle, int n, bool deux) override;
  void Deplace(const std::string& fenetre, const std::string& controle, int valeur) override;
  std::string Lit(const std::string& fenetre, const std::string& controle) override;
  void Ferme(const std::string& fenetre) override;
  std::vector<std::string> Entrees(const std::string& fenetre, const std::string& controle) override;
  int Courante(const std::string& fenetre, const std::string& controle) override;
  void ChoisitEntree(const std::string& fenetre, const std::string& controle, int n) override;
  void Glisse(bool surTitre) override;
  bool Capture(const std::filesystem::path& png) override;
  bool CaptureFenetre(const std::string& fenetre, const std::filesystem::path& png) override;
  void Ping() override;

 private:
  HWND Dialogue(const std::string& fenetre);
  HWND Ctl(const std::string& fenetre, const std::string& controle);
  BureauWin32& b_;
};

// The demonstration room in melorama-salle.exe, as other users act in it.
class SalleDistante : public hote::SalleScript {
 public:
  explicit SalleDistante(BureauWin32& b) : b_(b) {}
  std::string PseudoRobot() override { return pseudo_; }
  void FixePseudoRobot(const std::string& pseudo) override;
  void AjouteLigne(const std::string& ligne) override;
  void Efface() override;
  void Ferme() override;
  void Parle(const std::string& pseudo, int64_t ms) override;

 private:
  void Envoie(CanalSalle code, const std::string& texte);
  BureauWin32& b_;
  std::string pseudo_ = "Robot";
};

// PNG pictures through WIC: a window as it shows on the screen, or the screen.
bool EcritPng(HWND fenetre, const std::filesystem::path& png);

}  // namespace melo::bureau
