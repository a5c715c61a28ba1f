// The FTP client's handling of replies: a scripted fake server on 127.0.0.1
// (tests/fixtures/ServeurFtpScripte.h, whose header gives the script's form)
// answers the client's steps (log-in, directory, upload) with the input.
#include <cstdlib>

#include "Commun.h"
#include "fixtures/ServeurFtpScripte.h"
#include "publishing/curl/ClientFtpCurl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  using namespace melo;
  constexpr int kAttenteMs = 50;  // on the loopback, replies come at once
  static const std::string liste = fuzz::EnFichier("A1 Titre\r\n", "liste.txt");
  fixtures::ServeurFtpScripte serveur(fuzz::Vue(d, n), {kAttenteMs, 0, false});
  ClientFtpCurl ftp(ClientFtpCurl::Delais{kAttenteMs, kAttenteMs, 2 * kAttenteMs, kAttenteMs});
  const bool ok = ftp.Ouvre() && ftp.Connecte("127.0.0.1", serveur.Port(), "robot", "secret") &&
                  ftp.ChangeRepertoire("listes") && ftp.Envoie(liste, "liste.txt");
  if (!ok) MELO_VERIFIE(ftp.DerniereErreur() != 0);
  ftp.Ferme();
  serveur.Attends();
  if (std::getenv("MELO_FUZZ_TRACE"))
    for (const std::string& c : serveur.Commandes()) std::fprintf(stderr, "> %s\n", c.c_str());
  return 0;
}
