/*
 * Starts the player program with posix_spawn, with its standard input and output both duplicated
 * onto one end of a Unix socket pair, and keeps the other end, non-blocking, as fd_. Ecrit sends
 * one line with MSG_NOSIGNAL, Lit drains whatever is readable and splits it into whole lines
 * through tampon_, Vivant polls the child with WNOHANG, and Termine kills and reaps it and closes
 * the socket. Demarre calls Termine first, so calling it again restarts the program.
 */
#include "playback/posix/CanalPosix.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace melo {

CanalPosix::CanalPosix(std::string programme, std::vector<std::string> arguments)
    : programme_(std::move(programme)), arguments_(std::move(arguments)) {}

CanalPosix::~CanalPosix() { Termine(); }

bool CanalPosix::Demarre() {
  Termine();
  if (access(programme_.c_str(), X_OK) != 0) {
    erreur_ = programme_ + ": " + std::strerror(errno);
    return false;
  }
  int paire[2];
  // With SOCK_CLOEXEC neither end passes through exec; only the dup2 copies on 0 and 1 reach the
  // child.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0) {
    erreur_ = std::string("socketpair: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, paire[1], 0);
  posix_spawn_file_actions_adddup2(&actions, paire[1], 1);
  std::vector<char*> argv{programme_.data()};
  for (std::string& a : arguments_) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int r = posix_spawn(&pid_, programme_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the child's end is closed, so once the child exits a read here sees end of file.
  close(paire[1]);
  if (r != 0) {
    erreur_ = programme_ + ": " + std::strerror(r);
    close(paire[0]);
    pid_ = -1;
    return false;
  }
  fd_ = paire[0];
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  fini_ = false;
  tampon_.Vide();
  return true;
}

bool CanalPosix::Ecrit(const std::string& ligne) {
  if (fd_ < 0 || fini_) return false;
  const std::string l = ligne + '\n';
  const ssize_t n = send(fd_, l.data(), l.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  return n == static_cast<ssize_t>(l.size());
}

std::vector<std::string> CanalPosix::Lit() {
  std::vector<std::string> lignes;
  if (fd_ < 0) return lignes;
  char bloc[4096];
  for (;;) {
    const ssize_t n = read(fd_, bloc, sizeof bloc);
    if (n > 0) {
      for (std::string& l : tampon_.Ajoute(bloc, static_cast<size_t>(n))) lignes.push_back(std::move(l));
      continue;
    }
    // 0 or a real error ends the stream; EAGAIN only means drained, and EINTR reads again.
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) fini_ = true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return lignes;
}

bool CanalPosix::Vivant() {
  if (pid_ < 0 || fini_) return false;
  int statut = 0;
  // Reaps an exited child, so Termine then has no pid to kill.
  if (waitpid(pid_, &statut, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void CanalPosix::Termine() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  fini_ = true;
}

}  // namespace melo
