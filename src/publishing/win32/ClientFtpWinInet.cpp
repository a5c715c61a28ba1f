#include "publishing/win32/ClientFtpWinInet.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <wininet.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "support/win32/TexteWin32.h"

namespace melo {
namespace {

using namespace erreur_ftp;

HINTERNET H(void* p) { return static_cast<HINTERNET>(p); }

void FixeDelai(HINTERNET h, DWORD option, int ms) {
  DWORD v = static_cast<DWORD>(ms);
  InternetSetOptionW(h, option, &v, sizeof v);
}

// The server's last reply ("550 No such directory."), and its code.
std::string DerniereReponseServeur(long& code) {
  DWORD erreur = 0, taille = 0;
  InternetGetLastResponseInfoA(&erreur, nullptr, &taille);
  code = 0;
  if (taille == 0) return "";
  std::string r(taille + 1, '\0');
  taille = static_cast<DWORD>(r.size());
  if (!InternetGetLastResponseInfoA(&erreur, r.data(), &taille)) return "";
  r.resize(taille);
  while (!r.empty() && (r.back() == '\r' || r.back() == '\n' || r.back() == '\0')) r.pop_back();
  // The text of a multi-line reply starts at its last line's code.
  size_t debut = r.rfind("\n");
  std::string derniere = debut == std::string::npos ? r : r.substr(debut + 1);
  if (derniere.size() >= 3 && std::isdigit(static_cast<unsigned char>(derniere[0])) &&
      std::isdigit(static_cast<unsigned char>(derniere[1])) && std::isdigit(static_cast<unsigned char>(derniere[2])))
    code = std::stol(derniere.substr(0, 3));
  return r;
}

// Whether the server at `hote`:`port` greets within the waits. WinInet under
// Wine does not bound its waits for the greeting, so a server that accepts
// and says nothing is found out here first. Only a server that took the
// connection and stayed silent gives false: every other failure is left to
// WinInet, which reports it with its own number.
bool ServeurMuet(const std::string& hote, int port, int connexionMs, int reponseMs) {
  static WSADATA wsa;
  static const bool pret = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
  if (!pret) return false;
  addrinfo indices{}, *adresses = nullptr;
  indices.ai_socktype = SOCK_STREAM;
  if (getaddrinfo(hote.c_str(), std::to_string(port).c_str(), &indices, &adresses) != 0) return false;
  bool muet = false;
  for (addrinfo* a = adresses; a != nullptr; a = a->ai_next) {
    SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s == INVALID_SOCKET) continue;
    u_long nonBloquant = 1;
    ioctlsocket(s, FIONBIO, &nonBloquant);
    connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen));
    fd_set ecriture, erreur;
    FD_ZERO(&ecriture);
    FD_ZERO(&erreur);
    FD_SET(s, &ecriture);
    FD_SET(s, &erreur);
    timeval t{connexionMs / 1000, (connexionMs % 1000) * 1000};
    const bool connecte = select(0, nullptr, &ecriture, &erreur, &t) > 0 && FD_ISSET(s, &ecriture);
    if (connecte) {
      fd_set lecture;
      FD_ZERO(&lecture);
      FD_SET(s, &lecture);
      timeval r{reponseMs / 1000, (reponseMs % 1000) * 1000};
      muet = select(0, &lecture, nullptr, nullptr, &r) == 0;
    }
    closesocket(s);
    if (connecte) break;
  }
  freeaddrinfo(adresses);
  return muet;
}

}  // namespace

ClientFtpWinInet::ClientFtpWinInet() : ClientFtpWinInet(Delais{}) {}
ClientFtpWinInet::ClientFtpWinInet(Delais delais) : delais_(delais) {}
ClientFtpWinInet::~ClientFtpWinInet() { Ferme(); }

bool ClientFtpWinInet::Echec(long erreur) {
  erreur_ = erreur;
  return false;
}

bool ClientFtpWinInet::EchecWinInet() {
  long erreur = static_cast<long>(GetLastError());
  // The last reply is kept per thread: it is this step's only when the server answered.
  const bool aRepondu = erreur == ERROR_INTERNET_EXTENDED_ERROR || erreur == ERROR_INTERNET_LOGIN_FAILURE ||
                        erreur == ERROR_FTP_TRANSFER_IN_PROGRESS || erreur == ERROR_FTP_DROPPED;
  reponse_ = aRepondu ? DerniereReponseServeur(code_) : "";
  if (erreur == ERROR_INTERNET_TIMEOUT) FermeConnexion();  // as the libcurl client: later steps fail at once
  if (code_ >= 400 && erreur != ERROR_INTERNET_TIMEOUT) erreur = kReponseServeur;
  return Echec(erreur == 0 ? kInterne : erreur);
}

bool ClientFtpWinInet::Ouvre() {
  Ferme();
  erreur_ = code_ = 0;
  reponse_.clear();
  session_ = InternetOpenW(L"vb wininet", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (session_ == nullptr) return EchecWinInet();
  FixeDelai(H(session_), INTERNET_OPTION_CONNECT_TIMEOUT, delais_.connexionMs);
  FixeDelai(H(session_), INTERNET_OPTION_RECEIVE_TIMEOUT, delais_.reponseMs);
  FixeDelai(H(session_), INTERNET_OPTION_SEND_TIMEOUT, delais_.reponseMs);
  FixeDelai(H(session_), INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, delais_.reponseMs);
  FixeDelai(H(session_), INTERNET_OPTION_DATA_SEND_TIMEOUT, delais_.reponseMs);
  return true;
}

bool ClientFtpWinInet::Connecte(const std::string& hote, int port, const std::string& utilisateur,
                                const std::string& motDePasse) {
  code_ = 0;
  reponse_.clear();
  if (session_ == nullptr) return Echec(kPoigneeInvalide);
  FermeConnexion();
  if (!HoteFtpValide(hote) || port < 1 || port > 65535) return Echec(kAdresseInvalide);
  if (ServeurMuet(hote, port, delais_.connexionMs, delais_.reponseMs)) return Echec(kDelaiDepasse);
  connexion_ = InternetConnectW(H(session_), texte::Large(hote).c_str(), static_cast<INTERNET_PORT>(port),
                                texte::Large(utilisateur).c_str(), texte::Large(motDePasse).c_str(),
                                INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  if (connexion_ == nullptr) return EchecWinInet();
  erreur_ = 0;
  return true;
}

bool ClientFtpWinInet::ChangeRepertoire(const std::string& repertoire) {
  code_ = 0;
  reponse_.clear();
  if (connexion_ == nullptr) return Echec(kPoigneeInvalide);
  if (repertoire.empty()) return Echec(kAdresseInvalide);
  if (!FtpSetCurrentDirectoryW(H(connexion_), texte::LargeNatif(repertoire).c_str())) return EchecWinInet();
  erreur_ = 0;
  return true;
}

bool ClientFtpWinInet::Envoie(const std::string& cheminLocal, const std::string& nomDistant) {
  code_ = 0;
  reponse_.clear();
  if (connexion_ == nullptr) return Echec(kPoigneeInvalide);
  if (nomDistant.empty() || nomDistant.find_first_of("/\\") != std::string::npos) return Echec(kAdresseInvalide);
  std::unique_ptr<FILE, int (*)(FILE*)> f(_wfopen(texte::LargeNatif(cheminLocal).c_str(), L"rb"), std::fclose);
  if (!f) return Echec(kFichierLocal);
  HINTERNET distant = FtpOpenFileW(H(connexion_), texte::LargeNatif(nomDistant).c_str(), GENERIC_WRITE,
                                   FTP_TRANSFER_TYPE_BINARY, 0);
  if (distant == nullptr) return EchecWinInet();
  std::vector<char> tampon(64 * 1024);
  bool ok = true;
  long erreurLocale = 0;
  while (ok) {
    size_t lu = std::fread(tampon.data(), 1, tampon.size(), f.get());
    if (lu == 0) {
      if (std::ferror(f.get())) erreurLocale = kLectureLocale;
      break;
    }
    DWORD ecrit = 0;
    ok = InternetWriteFile(distant, tampon.data(), static_cast<DWORD>(lu), &ecrit) && ecrit == lu;
  }
  if (!ok) {
    EchecWinInet();
    InternetCloseHandle(distant);
    return false;
  }
  // Closing the file handle waits for the server's verdict on the transfer,
  // but a refusal (426 for a cut connection, 552...) does not fail the
  // close: the last reply tells.
  if (!InternetCloseHandle(distant)) return EchecWinInet();
  long verdict = 0;
  std::string reponse = DerniereReponseServeur(verdict);
  if (verdict >= 400) {
    reponse_ = std::move(reponse);
    code_ = verdict;
    return Echec(kReponseServeur);
  }
  if (erreurLocale != 0) return Echec(erreurLocale);
  erreur_ = 0;
  return true;
}

void ClientFtpWinInet::FermeConnexion() {
  if (connexion_ != nullptr) InternetCloseHandle(H(connexion_));
  connexion_ = nullptr;
}

void ClientFtpWinInet::Ferme() {
  FermeConnexion();  // the connection before the session
  if (session_ != nullptr) InternetCloseHandle(H(session_));
  session_ = nullptr;
}

}  // namespace melo
