#pragma once
// ClientFtp on WinInet: passive transfers, binary type, and the same waits as
// the libcurl client, so that a dead or silent server holds the bot no longer
// on Windows than elsewhere. A refusal by the server is reported as 12003
// with its reply, whatever number WinInet chose (12015 for a refused login),
// so that the reports read as the libcurl client's do.
#include <string>

#include "publishing/ClientFtp.h"

namespace melo {

class ClientFtpWinInet : public ClientFtp {
 public:
  struct Delais {
    int connexionMs = 10000;  // TCP connection
    int reponseMs = 10000;    // each reply of the server, each block sent
  };

  ClientFtpWinInet();
  explicit ClientFtpWinInet(Delais delais);
  ~ClientFtpWinInet() override;
  ClientFtpWinInet(const ClientFtpWinInet&) = delete;
  ClientFtpWinInet& operator=(const ClientFtpWinInet&) = delete;

  bool Ouvre() override;
  bool Connecte(const std::string& hote, int port, const std::string& utilisateur,
                const std::string& motDePasse) override;
  bool ChangeRepertoire(const std::string& repertoire) override;
  bool Envoie(const std::string& cheminLocal, const std::string& nomDistant) override;
  long DerniereErreur() const override { return erreur_; }
  std::string DerniereReponse() const override { return reponse_; }
  long CodeDerniereReponse() const override { return code_; }
  void Ferme() override;

 private:
  bool Echec(long erreur);
  bool EchecWinInet();  // reads the last error and the server's last reply
  void FermeConnexion();

  Delais delais_;
  void* session_ = nullptr;    // HINTERNET of InternetOpen
  void* connexion_ = nullptr;  // HINTERNET of InternetConnect
  long erreur_ = 0;
  long code_ = 0;
  std::string reponse_;
};

}  // namespace melo
