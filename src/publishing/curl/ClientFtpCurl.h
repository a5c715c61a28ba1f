#pragma once
// ClientFtp on libcurl: passive transfers, bounded waits, WinInet's error
// numbers (see ClientFtp.h) and the server's last reply kept for the reports.
//
// libcurl connects lazily; Connecte therefore logs in at once (a request
// without body on the server's root) and ChangeRepertoire checks the
// directory with a CWD, so that each step fails where WinInet's would. One
// curl handle serves the whole session, so the control connection and its
// login are reused by the later steps.
#include <string>

#include "publishing/ClientFtp.h"

namespace melo {

class ClientFtpCurl : public ClientFtp {
 public:
  // Waits, in milliseconds. A dead or silent server costs at most one
  // `requeteMs` per step; a step that ran out of time drops the connection,
  // so the later steps of the run fail at once.
  struct Delais {
    int connexionMs = 10000;  // TCP connection
    int reponseMs = 10000;    // each reply of the server
    int requeteMs = 15000;    // a whole step other than the upload
    int lenteurMs = 15000;    // an upload that moves no byte for that long
  };

  ClientFtpCurl();
  explicit ClientFtpCurl(Delais delais);
  ~ClientFtpCurl() override;
  ClientFtpCurl(const ClientFtpCurl&) = delete;
  ClientFtpCurl& operator=(const ClientFtpCurl&) = delete;

  bool Ouvre() override;
  bool Connecte(const std::string& hote, int port, const std::string& utilisateur,
                const std::string& motDePasse) override;
  bool ChangeRepertoire(const std::string& repertoire) override;
  bool Envoie(const std::string& cheminLocal, const std::string& nomDistant) override;
  long DerniereErreur() const override { return erreur_; }
  std::string DerniereReponse() const override { return reponse_; }
  long CodeDerniereReponse() const override { return code_; }
  void Ferme() override;

  // Called by libcurl with each line the server sends.
  void LigneServeur(const std::string& ligne);

 private:
  void NouvelleEtape();  // a step reports only what happened in it
  bool Echec(long erreur);
  bool Execute(const std::string& chemin, bool envoi, void* source, long long taille);
  void Oublie();

  Delais delais_;
  void* curl_ = nullptr;  // CURL*, 0 when no session
  bool connecte_ = false;
  std::string base_;        // "ftp://host:port/"
  std::string repertoire_;  // current directory, as given to ChangeRepertoire
  std::string utilisateur_, motDePasse_;
  long erreur_ = 0;
  long code_ = 0;
  std::string reponse_;
  std::string enCours_;  // reply being read (multi-line replies)
  bool multiLigne_ = false;
};

}  // namespace melo
