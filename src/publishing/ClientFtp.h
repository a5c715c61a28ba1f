#pragma once
// The FTP client behind the list upload (libcurl on the desktop).
//
// The steps mirror the calls the upload was first written against (WinInet):
// a session (Ouvre), a logged-in connection (Connecte), a current directory
// (ChangeRepertoire), an upload (Envoie). A failed step leaves an error number
// and, when the server refused, its last response. The numbers are WinInet's,
// so that the operator's reports read the same on every platform.
#include <string>

namespace melo {

namespace erreur_ftp {
inline constexpr long kFichierLocal = 2;              // the local file cannot be opened
inline constexpr long kPoigneeInvalide = 6;           // no open session or no connection
inline constexpr long kLectureLocale = 30;            // the local file could not be read to the end
inline constexpr long kDelaiDepasse = 12002;          // the server did not answer in time
inline constexpr long kReponseServeur = 12003;        // the server refused: see its response
inline constexpr long kInterne = 12004;               // anything else
inline constexpr long kAdresseInvalide = 12005;       // empty or malformed host, directory or name
inline constexpr long kNomInconnu = 12007;            // the host name does not resolve
inline constexpr long kConnexionImpossible = 12029;   // nobody listens on that host and port
inline constexpr long kConnexionInterrompue = 12030;  // the connection broke during a step
}  // namespace erreur_ftp

// A host name or an IPv4 address, or an IPv6 address in brackets: nothing
// that could carry a user, a port or a path (checked by every client).
bool HoteFtpValide(const std::string& hote);
// Splits "host:PORT" as the list server's definition is read (up to five
// digits; an IPv6 address keeps its colons inside brackets); `port` stays
// kPortFtp when there is none. Checks nothing else.
void SepareHotePort(const std::string& texte, std::string& hote, int& port);

class ClientFtp {
 public:
  static constexpr int kPortFtp = 21;

  virtual ~ClientFtp() = default;
  virtual bool Ouvre() = 0;  // InternetOpen
  // InternetConnect: logs in for real, so that a wrong password fails here.
  virtual bool Connecte(const std::string& hote, int port, const std::string& utilisateur,
                        const std::string& motDePasse) = 0;
  // FtpSetCurrentDirectory: relative to the current directory, or absolute
  // with a leading "/"; fails when the server has no such directory.
  virtual bool ChangeRepertoire(const std::string& repertoire) = 0;
  // FtpPutFile: native local path; the remote name is stored in the current
  // directory, in binary.
  virtual bool Envoie(const std::string& cheminLocal, const std::string& nomDistant) = 0;
  virtual long DerniereErreur() const = 0;          // error number of the last failed step
  virtual std::string DerniereReponse() const = 0;  // the server's last response text
  // The reply code of that response (530, 550...), 0 when none.
  virtual long CodeDerniereReponse() const { return 0; }
  virtual void Ferme() = 0;  // InternetCloseHandle on both handles
};

}  // namespace melo
