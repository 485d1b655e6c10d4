#include "platform/socket_uart.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>

#include "platform/clock.h"
#include "platform/sim_protocol.h"

namespace qtr {

namespace {

class SocketUart final : public Uart {
 public:
  explicit SocketUart(int fd) : fd_(fd) {}
  ~SocketUart() override {
    request(simwire::Dtr, 0);
    ::close(fd_);
  }

  bool send(uint8_t byte) override { return request(simwire::Send, byte); }

  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    const int64_t deadline = monotonicNowNs() + timeoutNs;
    for (;;) {
      if (!bytes_.empty() && bytes_.front().at <= deadline) {
        // On the wire it arrives at its time: not before.
        sleepUntil(bytes_.front().at);
        byte = bytes_.front().byte;
        bytes_.pop_front();
        return true;
      }
      if (monotonicNowNs() >= deadline || !readAnswers(deadline)) {
        sleepUntil(deadline);
        return false;
      }
    }
  }

  void discardInput() override {
    readAnswers(monotonicNowNs());  // whatever is already here
    const int64_t now = monotonicNowNs();
    while (!bytes_.empty() && bytes_.front().at <= now) bytes_.pop_front();
  }

  void setBusy(bool asserted) override { request(simwire::Dtr, asserted ? 1 : 0); }

  bool busySensed() override {
    if (!request(simwire::AskRi, 0)) return false;
    riAnswered_ = false;
    const int64_t deadline = monotonicNowNs() + 1000000000LL;
    while (!riAnswered_) {
      if (!readAnswers(deadline)) return false;  // simulator gone: nothing holds the line
    }
    return ri_;
  }

  int64_t samplePauseNs() const override { return 20000; }

 private:
  bool request(uint8_t op, uint8_t arg) {
    if (dead_) return false;
    uint8_t frame[simwire::kRequestSize] = {op, arg};
    simwire::putTime(frame, monotonicNowNs());
    size_t done = 0;
    while (done < sizeof frame) {
      const ssize_t n = ::send(fd_, frame + done, sizeof frame - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        dead_ = true;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  // Reads what the simulator sent, waiting until `deadline` for the first
  // of it; false when nothing came (or the simulator is gone).
  bool readAnswers(int64_t deadline) {
    if (dead_) {
      const int64_t left = deadline - monotonicNowNs();
      if (left > 0) {
        timespec ts{static_cast<time_t>(left / 1000000000LL),
                    static_cast<long>(left % 1000000000LL)};
        nanosleep(&ts, nullptr);
      }
      return false;
    }
    for (;;) {
      const int64_t left = deadline - monotonicNowNs();
      pollfd p{fd_, POLLIN, 0};
      timespec ts{};
      if (left > 0)
        ts = {static_cast<time_t>(left / 1000000000LL), static_cast<long>(left % 1000000000LL)};
      const int r = ppoll(&p, 1, &ts, nullptr);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      uint8_t data[256];
      const ssize_t n = ::recv(fd_, data, sizeof data, MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) {
        dead_ = true;
        return false;
      }
      for (ssize_t i = 0; i < n; ++i) {
        partial_[partialCount_++] = data[i];
        if (partialCount_ < simwire::kAnswerSize) continue;
        partialCount_ = 0;
        if (partial_[0] == simwire::Byte)
          queueByte(partial_[1], simwire::getTime(partial_));
        else if (partial_[0] == simwire::Ri) {
          ri_ = partial_[1] != 0;
          riAnswered_ = true;
        }
      }
      return true;
    }
  }

  struct Arriving {
    int64_t at;
    uint8_t byte;
  };
  void queueByte(uint8_t byte, int64_t at) {
    auto it = bytes_.end();
    while (it != bytes_.begin() && std::prev(it)->at > at) --it;
    bytes_.insert(it, Arriving{at, byte});
  }
  static void sleepUntil(int64_t t) {
    for (;;) {
      const int64_t left = t - monotonicNowNs();
      if (left <= 0) return;
      timespec ts{static_cast<time_t>(left / 1000000000LL), static_cast<long>(left % 1000000000LL)};
      nanosleep(&ts, nullptr);
    }
  }

  int fd_;
  bool dead_ = false;
  std::deque<Arriving> bytes_;
  uint8_t partial_[simwire::kAnswerSize] = {};
  int partialCount_ = 0;
  bool ri_ = false;
  bool riAnswered_ = false;
};

}  // namespace

int openSocketUart(const std::string& path, LineSpeed speed, std::unique_ptr<Uart>& out) {
  // The bus counts waits of a few milliseconds: let timed waits end on
  // time rather than up to 50 us late.
  prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return ENAMETOOLONG;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  auto fail = [fd](int error) {
    ::close(fd);
    return error;
  };
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return fail(errno);
  // Only a simulator of our own user is a radio we talk to.
  ucred peer{};
  socklen_t len = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0) return fail(errno);
  if (peer.uid != getuid()) return fail(EACCES);

  uint8_t hello[simwire::kRequestSize] = {
      simwire::Hello, static_cast<uint8_t>(speed == LineSpeed::Baud9600 ? 0 : 1)};
  simwire::putTime(hello, monotonicNowNs());
  // A simulator that is busy answers and closes at once: read its answer
  // even if the hello could not go out.
  ::send(fd, hello, sizeof hello, MSG_NOSIGNAL);
  uint8_t answer[simwire::kAnswerSize] = {};
  size_t got = 0;
  const int64_t deadline = monotonicNowNs() + 2000000000LL;
  while (got < sizeof answer) {
    const int64_t left = deadline - monotonicNowNs();
    if (left <= 0) return fail(ETIMEDOUT);
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left / 1000000) + 1);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return fail(ETIMEDOUT);
    const ssize_t n = ::recv(fd, answer + got, sizeof answer - got, 0);
    if (n <= 0) return fail(ECONNRESET);
    got += static_cast<size_t>(n);
  }
  if (answer[0] == simwire::InUse) return fail(EBUSY);
  if (answer[0] != simwire::Welcome) return fail(EPROTO);
  out = std::make_unique<SocketUart>(fd);
  return 0;
}

}  // namespace qtr
