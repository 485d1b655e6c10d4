/*
 * Runs a poll loop around one listening socket and at most one client. listenAt must succeed
 * before serve; accept then fills clientFd_, and what the client sends goes to the peer, whose
 * answers gather in out_ and leave in the same turn. While serving, a link ends through drop,
 * which resets the shared state so that the next client starts with an empty buffer.
 */
#include "platform/sim_socket_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/clock.h"
#include "platform/sim_protocol.h"

namespace qtr {

namespace {

bool fillAddress(const std::string& path, sockaddr_un& addr) {
  addr = {};
  addr.sun_family = AF_UNIX;
  // The terminating NUL must fit too: with Linux's 108-byte sun_path the longest path taken is 107
  // bytes.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

SimSocketServer::~SimSocketServer() {
  if (clientFd_ >= 0) ::close(clientFd_);
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    // Remove the socket only if it is still the one we made.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == inode_)
      ::unlink(path_.c_str());
  }
}

bool SimSocketServer::listenAt(const std::string& path, std::string& error) {
  sockaddr_un addr{};
  if (!fillAddress(path, addr)) {
    error = "socket path is too long: " + path;
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      error = path + " exists and is not a socket; it is left alone";
      return false;
    }
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Only a connection attempt tells a live listener from a leftover file, and bind would fail on
    // either.
    const bool alive =
        probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (probe >= 0) ::close(probe);
    if (alive) {
      error = "another radio simulator is listening at " + path;
      return false;
    }
    ::unlink(path.c_str());
  }
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  // bind creates the socket file under the umask, so group and others get no access; the mask is
  // process-wide and is put back at once.
  const mode_t old = ::umask(0077);
  const int bound = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  const int bindError = errno;
  ::umask(old);
  if (bound != 0 || ::listen(listenFd_, 4) != 0) {
    error = path + ": " + std::strerror(bound != 0 ? bindError : errno);
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  path_ = path;
  // The destructor compares this inode, so a socket that has since replaced ours at the path is
  // not removed.
  if (::lstat(path.c_str(), &st) == 0) inode_ = st.st_ino;
  return true;
}

void SimSocketServer::send(SimSocketPeer& peer) {
  size_t done = 0;
  while (clientFd_ >= 0 && done < out_.size()) {
    const ssize_t n = ::send(clientFd_, out_.data() + done, out_.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      drop(peer);
      return;
    }
    done += static_cast<size_t>(n);
  }
  out_.clear();
}

void SimSocketServer::drop(SimSocketPeer& peer) {
  if (clientFd_ < 0) return;
  ::close(clientFd_);
  clientFd_ = -1;
  out_.clear();
  peer.gone(monotonicNowNs());
}

void SimSocketServer::accept(int64_t now) {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0 && errno != EINTR && errno != EAGAIN) {
    // Out of descriptors or the like: do not spin on a listener that stays readable.
    timespec pause{0, 10000000};
    // At 10 ms a try, a lasting failure costs at most about 100 rounds a second.
    nanosleep(&pause, nullptr);
  }
  if (fd < 0) return;
  ucred peer{};
  socklen_t len = sizeof peer;
  const bool ours =
      getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == getuid();
  if (!ours || clientFd_ >= 0) {
    // One program at a time, and only our own user's.
    uint8_t busy[simwire::kAnswerSize] = {simwire::InUse, 0};
    simwire::putTime(busy, now);
    if (ours) ::send(fd, busy, sizeof busy, MSG_NOSIGNAL);
    ::close(fd);
    return;
  }
  clientFd_ = fd;
}

void SimSocketServer::serve(SimSocketPeer& peer, int stopFd) {
  int64_t turnStart = 0;
  for (;;) {
    // poll skips negative descriptors and leaves their revents 0, so having no client or no stop
    // descriptor needs no special case.
    pollfd fds[3] = {{listenFd_, POLLIN, 0}, {clientFd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (turnStart != 0) longestTurnNs = std::max(longestTurnNs, monotonicNowNs() - turnStart);
    const int r = ppoll(fds, 3, nullptr, nullptr);
    if (r < 0 && errno != EINTR) return;
    if (r <= 0) continue;
    if (stopFd >= 0 && (fds[2].revents & POLLIN)) return;
    const int64_t now = monotonicNowNs();
    turnStart = now;

    if (fds[0].revents & POLLIN) accept(now);
    // A client accepted just above was polled as -1, so its first bytes wait for the next turn.
    if (clientFd_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      uint8_t data[512];
      const ssize_t n = ::recv(clientFd_, data, sizeof data, MSG_DONTWAIT);
      // A hangup alone does not drop the client: bytes still queued are read first, until recv
      // gives 0 or a real error.
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        drop(peer);
      } else if (n > 0) {
        // On false, drop clears out_, so answers appended in this call are never sent.
        if (peer.received(data, static_cast<size_t>(n), now, out_))
          send(peer);
        else
          drop(peer);
      }
    }
    peer.turnEnded(clientFd_ >= 0);
  }
}

}  // namespace qtr
