/*
 * Builds the test bench for list publishing. DossierTemporaire makes a uniquely named folder and
 * deletes it with its contents on destruction. On POSIX, ServeurFtpLocal forks the Python FTP
 * script and reads its port from the first line the script prints; on Windows it reads the ports
 * from environment variables instead. The real and silent servers are created on first use and
 * held, with the server root, in one static holder for the whole program. Banc wires a Melorama to
 * the fakes and a data folder inside its own temporary folder.
 */
#include "Banc.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <random>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/Profil.h"
#include "fixtures/ServeurFtpScripte.h"
#include "support/CryptText.h"

namespace melo::essai {

namespace fs = std::filesystem;

#ifdef _WIN32
DossierTemporaire::DossierTemporaire() {
  std::random_device alea;
  // Tries new random names until create_directory succeeds, since it returns false when the name
  // already exists.
  for (int essai = 0; chemin_.empty(); ++essai) {
    fs::path p = fs::temp_directory_path() / ("melo_publication_" + std::to_string(alea()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) chemin_ = p;
    if (essai > 100) throw std::runtime_error("no temporary folder");
  }
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(chemin_, ec);
}

// The servers run outside Wine: the test stage starts them.
ServeurFtpLocal::ServeurFtpLocal(const std::vector<std::string>& arguments) {
  // A first argument of "--silent" selects the silent server's variable; an unset or non-numeric
  // value gives port 0 and the constructor throws.
  const bool muet = !arguments.empty() && arguments[0] == "--silent";
  const char* port = std::getenv(muet ? "MELO_FTP_MUET" : "MELO_FTP_PORT");
  port_ = port ? std::atoi(port) : 0;
  if (port_ <= 0) throw std::runtime_error("no test FTP server: MELO_FTP_PORT, MELO_FTP_MUET (scripts/test.d/40-windows.sh)");
}

// The process belongs to the test stage, so there is nothing to stop.
ServeurFtpLocal::~ServeurFtpLocal() = default;
void ServeurFtpLocal::Arrete() {}

#else
DossierTemporaire::DossierTemporaire() {
  // mkdtemp replaces the trailing XXXXXX in the buffer and creates the folder, so the edited
  // string becomes the path.
  std::string modele = (fs::temp_directory_path() / "melo_publication_XXXXXX").string();
  if (mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
  chemin_ = modele;
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ec;
  fs::remove_all(chemin_, ec);
}

ServeurFtpLocal::ServeurFtpLocal(const std::vector<std::string>& arguments) {
  // The script is found next to this source file through __FILE__.
  const std::string script = (fs::path(__FILE__).parent_path() / "serveur_ftp.py").string();
  std::vector<std::string> argv{"/usr/bin/python3", script};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // versServeur becomes the child's standard input; depuisServeur carries its standard output
  // back.
  int versServeur[2], depuisServeur[2];
  if (pipe(versServeur) != 0 || pipe(depuisServeur) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    dup2(versServeur[0], 0);
    dup2(depuisServeur[1], 1);
    // The child drops the parent's ends so that the parent closing entree_ is the last writer gone
    // and the server sees end of input.
    close(versServeur[1]);
    close(depuisServeur[0]);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    // execv returns only on failure; _exit leaves without running the parent's exit handlers in
    // the copied process.
    _exit(127);
  }
  close(versServeur[0]);
  // Closing the write end here lets read return end of file if the child dies before printing.
  close(depuisServeur[1]);
  entree_ = versServeur[1];
  // Close-on-exec keeps a later forked server from inheriting this write end, which would keep
  // this server's input open after Arrete.
  fcntl(entree_, F_SETFD, FD_CLOEXEC);
  // The first line is the port; a server that cannot start says nothing.
  std::string ligne;
  pollfd p{depuisServeur[0], POLLIN, 0};
  char c;
  // Reads one byte at a time, waiting up to 20 s for each, until a newline, a timeout or end of
  // file. For example "2121\n" gives port 2121; no output gives 0.
  while (ligne.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0 && read(depuisServeur[0], &c, 1) == 1) {
    ligne += c;
  }
  close(depuisServeur[0]);
  port_ = std::atoi(ligne.c_str());
  if (port_ <= 0) {
    // A throwing constructor runs no destructor, so the child is stopped here.
    Arrete();
    throw std::runtime_error("the test FTP server did not start (python3-pyftpdlib installed?)");
  }
}

ServeurFtpLocal::~ServeurFtpLocal() { Arrete(); }

// Resets both fields to -1, so a second call, such as from the destructor after a failed start,
// does nothing.
void ServeurFtpLocal::Arrete() {
  if (entree_ >= 0) close(entree_);
  entree_ = -1;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // waitpid reaps the child so no zombie stays behind.
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

#endif

namespace {
struct ServeursPartages {
  DossierTemporaire racine;
  // Members are destroyed in reverse order, so both servers stop before the root folder is
  // removed.
  std::unique_ptr<ServeurFtpLocal> reel, muet;
};
ServeursPartages& Partages() {
  // A function-local static: built on first use and destroyed at program exit.
  static ServeursPartages s;
  return s;
}
}  // namespace

ServeurFtpLocal& ServeurReel() {
  ServeursPartages& s = Partages();
  if (!s.reel) {
    // The "listes" folder must exist before the server serves that root.
    fs::create_directories(RacineServeur() / "listes");
    s.reel = std::make_unique<ServeurFtpLocal>(std::vector<std::string>{
        "--user", kUtilisateur, "--password", kMotDePasse, "--dir", s.racine.Chemin().string()});
  }
  return *s.reel;
}

const fs::path& RacineServeur() {
#ifdef _WIN32
  // Read once as UTF-8; an unset variable gives an empty path.
  static const fs::path racine = fs::u8path(std::getenv("MELO_FTP_RACINE") ? std::getenv("MELO_FTP_RACINE") : "");
  return racine;
#else
  return Partages().racine.Chemin();
#endif
}

ServeurFtpLocal& ServeurMuet() {
  ServeursPartages& s = Partages();
  if (!s.muet) s.muet = std::make_unique<ServeurFtpLocal>(std::vector<std::string>{"--silent"});
  return *s.muet;
}

int PortFerme() {
  using namespace fixtures::prise;
  // The port is 0, so bind picks a free loopback port and getsockname reports it; after the close
  // nothing listens there.
  Demarre();
  Prise s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  Longueur n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  Ferme(s);  // nobody listens there any more
  return ntohs(a.sin_port);
}

std::string LitFichier(const fs::path& p) {
  // Binary mode returns the bytes exactly, with no newline translation.
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void EcritFichierVide(const fs::path& p) {
  fs::create_directories(p.parent_path());
  // Opening the stream creates the file or truncates an existing one to zero bytes.
  std::ofstream f(p, std::ios::binary);
}

Reponse DialoguesFactices::Message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons) {
  boites.push_back({texte, titre, icone, boutons});
  if (pendant) {
    // Moved out and cleared before the call, so a callback that opens another box does not run
    // itself again.
    auto f = std::move(pendant);
    pendant = nullptr;
    f();
  }
  if (!reponses.empty()) {
    Reponse r = reponses.front();
    reponses.pop_front();
    return r;
  }
  // With the queue empty, questions are answered No and every other box OK.
  return boutons == Boutons::OuiNon ? Reponse::Non : Reponse::Ok;
}

std::vector<std::string> DialoguesFactices::Textes() const {
  std::vector<std::string> t;
  for (const Boite& b : boites) t.push_back(b.texte);
  return t;
}

Banc::Banc(ClientFtp* autreFtp)
    : ftp(DelaisCourts()),
      bot_(std::make_unique<Melorama>(Plateforme{boucle, fenetres, lecteur, dialogues, horloge,
                                                 autreFtp != nullptr ? *autreFtp : ftp, dossier_.Chemin(), 1})) {
  Melorama& m = *bot_;
  m.PhraseCle = kPhrase;
  // These handles match FenetresFactices, so releasing kEnvoi records the text of kSaisie as a
  // posted line.
  m.salle.ZoneSaisie = FenetresFactices::kSaisie;
  m.salle.BoutonEnvoi = FenetresFactices::kEnvoi;
  m.connexion.PseudoRobot = "Bob";
  m.biblio.CheminData = (Dossier() / "data").string();
  fs::create_directories(m.biblio.CheminData);
}

Banc::~Banc() = default;

void Banc::Remplit(const std::vector<std::pair<std::string, std::vector<std::string>>>& repertoires) {
  Bibliotheque& b = bot_->biblio;
  // Slot 0 holds an empty entry and the named directories follow; with four directories
  // Repertoires has five entries and NbRepertoires is 4.
  b.Repertoires = {""};
  for (const auto& [nom, fichiers] : repertoires) {
    // u8path keeps UTF-8 names such as Cyrillic ones intact when they become file names.
    fs::create_directories(CheminFs(b.CheminData) / fs::u8path(nom));
    for (const std::string& f : fichiers) EcritFichierVide(CheminFs(b.CheminData) / fs::u8path(nom) / fs::u8path(f));
    b.Repertoires.push_back(nom);
  }
  b.NbRepertoires = static_cast<int16_t>(repertoires.size());
}

void Banc::Definition(const std::string& texte) {
  EcritIni("Parametres", "DefinitionListes", texte, bot_->FichierIni());
}

std::string Banc::Texte(const std::string& hote, const std::string& utilisateur, const std::string& motDePasse,
                        const std::string& adresse, const std::string& repertoire) {
  // Fields are joined by '#'; host, user and password are encrypted with kPhrase, while the
  // address and directory stay plain.
  return ChiffreValeur(hote, kPhrase) + "#" + ChiffreValeur(utilisateur, kPhrase) + "#" +
         ChiffreValeur(motDePasse, kPhrase) + "#" + adresse + "#" + repertoire;
}

void Banc::DefinitionServeurReel(const std::string& repertoire) {
  // The port travels inside the host field after a colon.
  Definition(Texte("127.0.0.1:" + std::to_string(ServeurReel().Port()), kUtilisateur, kMotDePasse,
                   "http://listes.test/m", repertoire));
}

}  // namespace melo::essai
