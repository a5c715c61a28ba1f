#pragma once
// The FTP client behind the list upload (libcurl on the desktop).
#include <string>

namespace melo {

class ClientFtp {
 public:
  virtual ~ClientFtp() = default;
  virtual bool Ouvre() = 0;  // InternetOpen
  virtual bool Connecte(const std::string& hote, int port, const std::string& utilisateur,
                        const std::string& motDePasse) = 0;  // InternetConnect
  virtual bool ChangeRepertoire(const std::string& repertoire) = 0;           // FtpSetCurrentDirectory
  virtual bool Envoie(const std::string& cheminLocal, const std::string& nomDistant) = 0;  // FtpPutFile
  virtual long DerniereErreur() const = 0;           // error number of the last failed step
  virtual std::string DerniereReponse() const = 0;   // the server's last response text
  virtual void Ferme() = 0;                          // InternetCloseHandle on both handles
};

}  // namespace melo
