/*
 * Implements ClientFtp on one libcurl easy handle. Ouvre creates and configures the handle.
 * Connecte records the base URL and credentials, then runs a request without body on the root to
 * force the login. ChangeRepertoire and Envoie run requests on paths built from the kept
 * directory; like Connecte, they go through Execute. Reply lines arrive through RecoitLigne into
 * LigneServeur, which keeps the last complete reply and its code; NouvelleEtape clears these at
 * each step. Connecte needs Ouvre, and the later steps need a successful Connecte; Ferme releases
 * the handle and wipes the credentials.
 */
#include "publishing/curl/ClientFtpCurl.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <mutex>

namespace melo {
namespace {

using namespace erreur_ftp;

CURL* C(void* p) { return static_cast<CURL*>(p); }

void InitialiseCurl() {
  // call_once makes the global initialisation run once per process, however many clients are
  // built.
  static std::once_flag fait;
  std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t RecoitLigne(char* p, size_t taille, size_t n, void* client) {
  // Returning the full size tells libcurl that the whole header line was taken.
  static_cast<ClientFtpCurl*>(client)->LigneServeur(std::string(p, taille * n));
  return taille * n;
}

size_t LitFichier(char* tampon, size_t taille, size_t n, void* fichier) {
  FILE* f = static_cast<FILE*>(fichier);
  size_t lu = std::fread(tampon, taille, n, f);
  // A return of 0 at end of file ends the upload. A read error aborts it, which NumeroErreur
  // reports as kLectureLocale.
  if (lu == 0 && std::ferror(f)) return CURL_READFUNC_ABORT;
  return lu;
}

// Paths go into the URL percent-encoded, so that no character of a directory
// or a file name can change what the URL means; libcurl decodes them back
// before sending its CWD and STOR.
std::string EncodeChemin(const std::string& chemin) {
  static const char* kHex = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : chemin) {
    // '/' is kept as it is, so separators stay separators. "mes listes" becomes "mes%20listes".
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      // The high nibble comes first, then the low one: byte 0xE9 gives "%E9".
      r += kHex[c >> 4];
      r += kHex[c & 15];
    }
  }
  return r;
}

long NumeroErreur(CURLcode r, long codeServeur) {
  if (r == CURLE_OK) return 0;
  // A timeout is checked first, so it is reported as such even when a server code was read.
  if (r == CURLE_OPERATION_TIMEDOUT) return kDelaiDepasse;
  // A server refusal outranks libcurl's own category. A 550 on CWD gives kReponseServeur, whatever
  // the CURLcode.
  if (codeServeur >= 400) return kReponseServeur;
  switch (r) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return kAdresseInvalide;
    case CURLE_COULDNT_RESOLVE_HOST:
      return kNomInconnu;
    case CURLE_COULDNT_CONNECT:
      return kConnexionImpossible;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_DISK_FULL:
      return kReponseServeur;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
      return kConnexionInterrompue;
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
      return kLectureLocale;
    default:
      return kInterne;
  }
}

void Efface(std::string& secret) {
  // The bytes are overwritten before clear, which keeps the buffer.
  for (char& c : secret) c = '\0';
  secret.clear();
}

}  // namespace

ClientFtpCurl::ClientFtpCurl() : ClientFtpCurl(Delais{}) {}
ClientFtpCurl::ClientFtpCurl(Delais delais) : delais_(delais) { InitialiseCurl(); }
ClientFtpCurl::~ClientFtpCurl() { Ferme(); }

void ClientFtpCurl::NouvelleEtape() {
  reponse_.clear();
  enCours_.clear();
  multiLigne_ = false;
  code_ = 0;
}

bool ClientFtpCurl::Echec(long erreur) {
  erreur_ = erreur;
  return false;
}

bool ClientFtpCurl::Ouvre() {
  // Reopening drops the previous handle and credentials first.
  Ferme();
  NouvelleEtape();
  erreur_ = 0;
  curl_ = curl_easy_init();
  if (curl_ == nullptr) return Echec(kInterne);
  CURL* c = C(curl_);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  // SINGLECWD makes libcurl send one CWD with the whole directory path, not one per part.
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);  // passive
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);  // binary: the file lands unchanged
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(delais_.connexionMs));
  // Milliseconds are rounded up to whole seconds: 10000 gives 10, and 1500 gives 2.
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((delais_.reponseMs + 999) / 1000));
  // With a limit of 1 byte per second over LOW_SPEED_TIME, an upload that moves nothing for
  // lenteurMs is aborted.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>((delais_.lenteurMs + 999) / 1000));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, RecoitLigne);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, LitFichier);
  return true;
}

bool ClientFtpCurl::Connecte(const std::string& hote, int port, const std::string& utilisateur,
                             const std::string& motDePasse) {
  NouvelleEtape();
  if (curl_ == nullptr) return Echec(kPoigneeInvalide);
  connecte_ = false;
  repertoire_.clear();
  if (!HoteFtpValide(hote) || port < 1 || port > 65535) return Echec(kAdresseInvalide);
  base_ = "ftp://" + hote + ":" + std::to_string(port) + "/";
  utilisateur_ = utilisateur;
  motDePasse_ = motDePasse;
  curl_easy_setopt(C(curl_), CURLOPT_USERNAME, utilisateur_.c_str());
  curl_easy_setopt(C(curl_), CURLOPT_PASSWORD, motDePasse_.c_str());
  connecte_ = Execute("", false, nullptr, 0);
  return connecte_;
}

bool ClientFtpCurl::ChangeRepertoire(const std::string& repertoire) {
  NouvelleEtape();
  if (curl_ == nullptr || !connecte_) return Echec(kPoigneeInvalide);
  if (repertoire.empty()) return Echec(kAdresseInvalide);
  // An absolute path, or the first change, is taken as given; otherwise it is appended, so "/www"
  // then "listes" gives "/www/listes".
  std::string nouveau =
      (repertoire.front() == '/' || repertoire_.empty()) ? repertoire : repertoire_ + "/" + repertoire;
  // A path ending with "/" names a directory: libcurl changes to it and stops.
  if (!Execute(nouveau + "/", false, nullptr, 0)) return false;
  // The kept directory changes only when the server accepted the CWD.
  repertoire_ = nouveau;
  return true;
}

bool ClientFtpCurl::Envoie(const std::string& cheminLocal, const std::string& nomDistant) {
  NouvelleEtape();
  if (curl_ == nullptr || !connecte_) return Echec(kPoigneeInvalide);
  // The name must not hold '/', so the file lands in the current directory.
  if (nomDistant.empty() || nomDistant.find('/') != std::string::npos) return Echec(kAdresseInvalide);
  FILE* f = std::fopen(cheminLocal.c_str(), "rb");
  if (f == nullptr) return Echec(kFichierLocal);
  long long taille = -1;
  // The size stays -1, meaning unknown to libcurl, when the seek fails.
  if (std::fseek(f, 0, SEEK_END) == 0) taille = std::ftell(f);
  std::rewind(f);
  std::string chemin = repertoire_.empty() ? nomDistant : repertoire_ + "/" + nomDistant;
  bool ok = Execute(chemin, true, f, taille);
  std::fclose(f);
  return ok;
}

bool ClientFtpCurl::Execute(const std::string& chemin, bool envoi, void* source, long long taille) {
  CURL* c = C(curl_);
  std::string url = base_ + EncodeChemin(chemin);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Steps other than the upload ask for no body, so libcurl only logs in and changes directory.
  curl_easy_setopt(c, CURLOPT_NOBODY, envoi ? 0L : 1L);
  curl_easy_setopt(c, CURLOPT_UPLOAD, envoi ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_READDATA, source);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(envoi ? taille : -1));
  // The upload may be long on a slow line: only its stalls are bounded.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, envoi ? 0L : static_cast<long>(delais_.requeteMs));
  CURLcode r = curl_easy_perform(c);
  if (r == CURLE_OK) {
    erreur_ = 0;
    return true;
  }
  // A timed-out step marks the connection lost, so the later steps fail at once with
  // kPoigneeInvalide.
  if (r == CURLE_OPERATION_TIMEDOUT) connecte_ = false;
  // code_ is the last code LigneServeur read during this perform.
  return Echec(NumeroErreur(r, code_));
}

void ClientFtpCurl::LigneServeur(const std::string& brute) {
  std::string ligne = brute;
  while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == '\n')) ligne.pop_back();
  bool code = ligne.size() >= 3 && std::isdigit(static_cast<unsigned char>(ligne[0])) &&
              std::isdigit(static_cast<unsigned char>(ligne[1])) && std::isdigit(static_cast<unsigned char>(ligne[2]));
  // A line holding only its code counts as a final line, as if a space followed.
  char apres = ligne.size() > 3 ? ligne[3] : ' ';
  // Outside a multi-line reply, each line starts a new reply.
  if (!multiLigne_) enCours_.clear();
  if (!enCours_.empty()) enCours_ += "\r\n";
  enCours_ += ligne;
  if (!code) return;  // a line inside a multi-line reply, or one libcurl made up
  // "230-" opens a multi-line reply. Later lines with a dash are only appended to it.
  if (apres == '-' && !multiLigne_) {
    multiLigne_ = true;
    return;
  }
  // "220-Hello", "welcome", "220 Ready" give reponse_ as the three lines joined by CRLF, with
  // code_ 220.
  if (apres == ' ') {
    multiLigne_ = false;
    reponse_ = enCours_;
    code_ = std::stol(ligne.substr(0, 3));
  }
}

void ClientFtpCurl::Oublie() {
  Efface(utilisateur_);
  Efface(motDePasse_);
  base_.clear();
  repertoire_.clear();
  // Later steps then fail with kPoigneeInvalide until a new Connecte.
  connecte_ = false;
}

void ClientFtpCurl::Ferme() {
  if (curl_ != nullptr) curl_easy_cleanup(C(curl_));
  curl_ = nullptr;
  Oublie();
}

}  // namespace melo
