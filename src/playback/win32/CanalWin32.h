#pragma once
// The player program as a child process on Windows. Its standard input and
// output are pipes only it inherits; the bot reads what is there and never
// waits for a write to be taken, so a frozen or suspended player cannot stop
// it. The program lives in a job that ends it if the bot goes first.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "playback/CanalLecteur.h"

namespace melo {

// The command line (after the program's quoted path) that a program parsing
// it the C runtime's way (CommandLineToArgvW) reads back as `arguments`,
// each exactly as it is.
std::wstring LigneDeCommande(const std::filesystem::path& programme, const std::vector<std::wstring>& arguments);

class CanalWin32 : public CanalLecteur {
 public:
  CanalWin32(std::filesystem::path programme, std::vector<std::wstring> arguments);
  ~CanalWin32() override;
  CanalWin32(const CanalWin32&) = delete;
  CanalWin32& operator=(const CanalWin32&) = delete;

  bool Demarre() override;
  bool Ecrit(const std::string& ligne) override;
  std::vector<std::string> Lit() override;
  bool Vivant() override;
  void Termine() override;
  std::string Erreur() const override { return erreur_; }

  // The running program's process id, 0 when none.
  unsigned long Pid() const { return pid_; }

 private:
  struct Ecriture;
  bool EcritureEnCours();

  std::filesystem::path programme_;
  std::vector<std::wstring> arguments_;
  std::string erreur_;
  void* job_ = nullptr;
  void* processus_ = nullptr;
  void* entree_ = nullptr;  // our end of its standard input (overlapped)
  void* sortie_ = nullptr;  // our end of its standard output
  std::unique_ptr<Ecriture> ecriture_;
  unsigned long pid_ = 0;
  bool fini_ = true;
  TamponLignes tampon_;
};

}  // namespace melo
