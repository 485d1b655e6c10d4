#include "transfer/radio_sim_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "platform/clock.h"
#include "platform/sim_protocol.h"

namespace qtr {

namespace {

// How far ahead of our clock a request's stamp may lie.
constexpr int64_t kStampLeadLimitNs = 1000000;

bool fillAddress(const std::string& path, sockaddr_un& addr) {
  addr = {};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

RadioSimServer::~RadioSimServer() {
  if (clientFd_ >= 0) ::close(clientFd_);
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    // Remove the socket only if it is still the one we made.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == inode_)
      ::unlink(path_.c_str());
  }
}

bool RadioSimServer::listenAt(const std::string& path, std::string& error) {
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
  if (::lstat(path.c_str(), &st) == 0) inode_ = st.st_ino;
  return true;
}

void RadioSimServer::answer(uint8_t op, uint8_t arg, int64_t at) {
  if (clientFd_ < 0) return;
  uint8_t frame[simwire::kAnswerSize] = {op, arg};
  simwire::putTime(frame, at);
  out_.insert(out_.end(), frame, frame + sizeof frame);
}

void RadioSimServer::sendAnswers() {
  if (clientFd_ < 0 || !greeted_) return;
  // Every byte for the program goes out at once with its arrival time: the
  // program holds it back until then, so no timer of ours is on the path
  // of an echo. Then the word that the requests so far bring nothing more.
  const int64_t now = monotonicNowNs();
  int64_t at = 0;
  uint8_t byte = 0;
  while (radio_.takeByte(INT64_MAX, at, byte)) {
    if (timing) timing->byteSentLateNs.push_back(now - at);
    if (at < now) radio_.byteReachedPcAt(now);
    answer(simwire::Byte, byte, at);
  }
  if (heardPending_) answer(simwire::Heard, 0, heard_);
  heardPending_ = false;
}

void RadioSimServer::flush() {
  size_t done = 0;
  while (clientFd_ >= 0 && done < out_.size()) {
    const ssize_t n = ::send(clientFd_, out_.data() + done, out_.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out_.clear();
      dropClient();
      return;
    }
    done += static_cast<size_t>(n);
  }
  out_.clear();
}

void RadioSimServer::dropClient() {
  if (clientFd_ < 0) return;
  ::close(clientFd_);
  clientFd_ = -1;
  greeted_ = false;
  frameCount_ = 0;
  heardPending_ = false;
  out_.clear();
  // The program let go of the port: its DTR drops, the radio leaves the link.
  const int64_t now = monotonicNowNs();
  radio_.pcSetDtr(now, false);
  radio_.discardBefore(INT64_MAX);
  radio_.linked = false;
}

bool RadioSimServer::handleFrame(const uint8_t* frame, int64_t now) {
  // The sender's stamp says when it happened on the wire, however late the
  // frame reached us. It may lie a little ahead (a short pause the program
  // made on the wire, not in real time), but never far, and never go back.
  const int64_t stamp = simwire::getTime(frame);
  if (timing && greeted_) timing->requestLagNs.push_back(now - stamp);
  int64_t t = std::min(stamp, now + kStampLeadLimitNs);
  if (t < lastTime_) t = lastTime_;
  lastTime_ = t;
  heard_ = stamp;
  heardPending_ = greeted_;
  const uint8_t op = frame[0], arg = frame[1];
  if (!greeted_) {
    if (op != simwire::Hello) return false;
    radio_.speed = arg == 0 ? LineSpeed::Baud9600 : LineSpeed::Baud1200;
    greeted_ = true;
    answer(simwire::Welcome, 0, now);
    return true;
  }
  switch (op) {
    case simwire::Send:
      radio_.pcSend(t, arg);
      return true;
    case simwire::Dtr:
      radio_.pcSetDtr(t, arg != 0);
      return true;
    case simwire::AskRi: {
      int64_t holdsUntil = simwire::kForever;
      const bool busy = radio_.busyLine(t, &holdsUntil);
      answer(simwire::Ri, busy ? 1 : 0, holdsUntil);
      return true;
    }
    case simwire::Discard:
      radio_.discardBefore(t);
      return true;
    default:
      return false;
  }
}

void RadioSimServer::serve(int stopFd, const std::function<void()>& memoryChanged) {
  uint32_t closesSeen = radio_.linkCloses;
  int64_t turnStart = 0;
  for (;;) {
    pollfd fds[3] = {{listenFd_, POLLIN, 0}, {clientFd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (timing && turnStart != 0)
      timing->longestTurnNs = std::max(timing->longestTurnNs, monotonicNowNs() - turnStart);
    const int r = ppoll(fds, 3, nullptr, nullptr);
    if (r < 0 && errno != EINTR) return;
    if (r <= 0) continue;
    if (stopFd >= 0 && (fds[2].revents & POLLIN)) break;
    const int64_t now = monotonicNowNs();
    turnStart = now;

    if (fds[0].revents & POLLIN) {
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0 && errno != EINTR && errno != EAGAIN) {
        // Out of descriptors or the like: do not spin on a listener that stays readable.
        timespec pause{0, 10000000};
        nanosleep(&pause, nullptr);
      }
      if (fd >= 0) {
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
        } else {
          clientFd_ = fd;
        }
      }
    }
    if (clientFd_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      uint8_t data[512];
      const ssize_t n = ::recv(clientFd_, data, sizeof data, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        dropClient();
      } else {
        for (ssize_t i = 0; i < n && clientFd_ >= 0; ++i) {
          frame_[frameCount_++] = data[i];
          if (frameCount_ < simwire::kRequestSize) continue;
          frameCount_ = 0;
          if (!handleFrame(frame_, now)) dropClient();
        }
        sendAnswers();
        flush();
      }
    }
    if (radio_.changed && (radio_.linkCloses != closesSeen || clientFd_ < 0)) {
      radio_.changed = false;
      if (memoryChanged) memoryChanged();
    }
    closesSeen = radio_.linkCloses;
  }
  if (radio_.changed && memoryChanged) {
    radio_.changed = false;
    memoryChanged();
  }
}

}  // namespace qtr
