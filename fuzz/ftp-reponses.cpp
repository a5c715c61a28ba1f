// The FTP client's reading of the server's replies, in process: the input's
// lines are handed to the client one by one, as libcurl hands them over.
// A whole session per input (the `ftp` target) is slow by nature; this one
// reaches the millions of runs the reply reader needs.
#include <cctype>

#include "Commun.h"
#include "publishing/curl/ClientFtpCurl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  static ClientFtpCurl ftp;
  ftp.Ouvre();  // a new step: nothing left of the last input's replies
  std::string_view reste = fuzz::Vue(d, n);
  while (!reste.empty()) {
    const size_t fin = reste.find('\n');
    const std::string ligne(reste.substr(0, fin == std::string_view::npos ? reste.size() : fin + 1));
    reste.remove_prefix(ligne.size());
    ftp.LigneServeur(ligne);
  }
  const long code = ftp.CodeDerniereReponse();
  const std::string reponse = ftp.DerniereReponse();
  MELO_VERIFIE(code >= 0 && code <= 999);
  MELO_VERIFIE(reponse.size() <= 2 * n);  // at most a CR LF added per line
  if (!reponse.empty()) {
    // The reply's last line is the one with its code and a blank.
    const size_t debut = reponse.rfind("\r\n");
    const std::string derniere = reponse.substr(debut == std::string::npos ? 0 : debut + 2);
    MELO_VERIFIE(derniere.size() >= 3 && std::stol(derniere.substr(0, 3)) == code);
    MELO_VERIFIE(derniere.size() == 3 || derniere[3] == ' ');
  }
  return 0;
}
