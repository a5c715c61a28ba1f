// melorama-lecteur: the bot's media player, a program of its own so that
// nothing the media libraries do can freeze the bot. It reads the bot's lines
// on its standard input and answers on its standard output (see
// playback/ProtocoleLecteur.h).
//
//   melorama-lecteur [--soundfont FILE] [--muet]
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>

#include "playback/ServeurLecteur.h"
#include "playback/pulse/LecteurPulse.h"

namespace {

int64_t MaintenantMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Ecrit(const std::string& ligne) {
  // The bot reads without waiting: a whole line per write, at once.
  const std::string l = ligne + '\n';
  if (write(1, l.data(), l.size()) < 0) _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string soundFont = melo::LecteurPulse::kSoundFontDefaut;
  bool muet = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--soundfont") && i + 1 < argc) {
      soundFont = argv[++i];
    } else if (!std::strcmp(argv[i], "--muet")) {
      muet = true;
    } else {
      std::cerr << "usage: melorama-lecteur [--soundfont FILE] [--muet]\n";
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  melo::LecteurPulse lecteur(soundFont, muet);
  melo::ServeurLecteur serveur(lecteur, Ecrit);
  Ecrit("ready");
  std::string tampon;
  for (;;) {
    // With no title on, nothing changes but by a line: no need to wake up.
    const int etat = lecteur.EtatLecture();
    const bool titre = etat == melo::LecteurMedia::kEnLecture || etat == melo::LecteurMedia::kTransition;
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, titre ? 50 : -1) > 0) {
      char bloc[4096];
      const ssize_t n = read(0, bloc, sizeof bloc);
      if (n <= 0) return 0;  // the bot is gone
      tampon.append(bloc, static_cast<size_t>(n));
      for (size_t fin; (fin = tampon.find('\n')) != std::string::npos; tampon.erase(0, fin + 1)) {
        if (!serveur.Commande(tampon.substr(0, fin))) return 0;
      }
    }
    serveur.Tic(MaintenantMs());
  }
}
