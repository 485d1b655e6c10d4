#include "platform/socket_uart.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>
#include <vector>

#include "platform/clock.h"
#include "platform/sim_protocol.h"
#include "platform/wake_timer.h"

namespace qtr {

namespace {

// How long the simulator may stay silent about requests it has been sent
// before the program stops waiting for its word: far longer than a machine
// holds a process up, short enough that a simulator that hangs fails a
// transfer in well under a second.
constexpr int64_t kSilenceLimitNs = 500000000;
// The pause before a sample of the busy line: on the simulator's wire the
// line settles at once, and the pause is made there, not in a sleep.
constexpr int64_t kSamplePauseNs = 5000;
// How far the program's side of the wire may run ahead of the clock: the
// time it spends between two waits (a look at the busy line, which is a
// round trip to the simulator, or a progress mark drawn) is then not lost
// on the wire. The simulator takes stamps up to a millisecond ahead.
constexpr int64_t kWireAheadNs = 200000;

class SocketUart final : public Uart {
 public:
  SocketUart(int fd, int64_t helloStamp, int64_t quietNs)
      : fd_(fd),
        lastStamp_(helloStamp),
        quietNs_(quietNs),
        heard_(helloStamp),
        wireMark_(helloStamp) {}
  ~SocketUart() override {
    request(simwire::Dtr, 0);
    flush();
    ::close(fd_);
  }

  bool send(uint8_t byte) override { return request(simwire::Send, byte); }

  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    const int64_t deadline = wireNow() + timeoutNs;
    flush();
    for (;;) {
      if (!bytes_.empty() && bytes_.front().at <= deadline) {
        // On the wire it arrives at its time: not before.
        waitOnWire(bytes_.front().at);
        byte = bytes_.front().byte;
        bytes_.pop_front();
        return true;
      }
      // Nothing by the deadline is missing only once the simulator has
      // said what everything we sent brings; until then it is late.
      if (allHeard() || dead_ || !awaitWord(deadline)) {
        waitOnWire(deadline);
        return false;
      }
    }
  }

  void discardInput() override {
    // A UART drops what has arrived by now, also what the simulator has
    // not yet passed on to us.
    discardUpTo_ = wireNow();
    while (!bytes_.empty() && bytes_.front().at <= discardUpTo_) bytes_.pop_front();
  }

  void setBusy(bool asserted) override { request(simwire::Dtr, asserted ? 1 : 0); }

  bool busySensed() override {
    // A sample right after the short pause is taken on the wire when the
    // pause ends, however late the program comes to it: a rejection on the
    // line after a release is never missed because the machine held us.
    const int64_t t = pausePending_ ? std::max(pauseEnd_, lastStamp_ + 1) : wireNow();
    pausePending_ = false;
    wireMark_ = std::max(wireMark_, t);
    // The simulator tells until when the line stays as it is: while we do
    // nothing else, the line is read from that.
    if (riOutstanding_ == 0 && riAskedAt_ == lastStamp_ && t < riHoldsUntil_) return ri_;
    if (!request(simwire::AskRi, 0, t)) return false;
    riAskedAt_ = lastStamp_;
    ++riOutstanding_;
    flush();
    while (riOutstanding_ > 0) {
      // A simulator gone or silent: nothing holds the line.
      if (dead_ || !awaitWord(monotonicNowNs())) return false;
    }
    return ri_;
  }

  int64_t samplePauseNs() const override { return kSamplePauseNs; }
  void pauseBeforeSample(Clock&) override {
    // The pause follows what the program did last on the wire.
    pauseEnd_ = wireMark_ + kSamplePauseNs;
    pausePending_ = true;
  }

 private:
  // Now on the simulated wire: a pause made there may lead the clock a little.
  int64_t wireNow() const { return std::max(monotonicNowNs(), wireMark_); }
  bool allHeard() const { return heard_ >= lastStamp_; }

  // Queues a request with a stamp of its own (by default now); false once
  // the simulator is gone.
  bool request(uint8_t op, uint8_t arg, int64_t at = INT64_MIN) {
    pausePending_ = false;
    if (dead_) return false;
    const bool allHeardBefore = allHeard();
    lastStamp_ = std::max(at == INT64_MIN ? wireNow() : at, lastStamp_ + 1);
    if (allHeardBefore) oldestUnheard_ = lastStamp_;
    wireMark_ = std::max(wireMark_, lastStamp_);
    uint8_t frame[simwire::kRequestSize] = {op, arg};
    simwire::putTime(frame, lastStamp_);
    out_.insert(out_.end(), frame, frame + sizeof frame);
    return true;
  }

  void flush() {
    size_t done = 0;
    while (!dead_ && done < out_.size()) {
      const ssize_t n = ::send(fd_, out_.data() + done, out_.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) dead_ = true;
      if (n > 0) done += static_cast<size_t>(n);
    }
    out_.clear();
  }

  // Sleeps until moment `t` on the wire. A sleeping process wakes some tens
  // of microseconds after its time, and a transfer waits hundreds of
  // thousands of times: the wake is asked for as early as wakes come late,
  // and the wire is at `t` when it comes, whether a little before or after.
  void waitOnWire(int64_t t) {
    wake_.sleepUntil(t);
    wireMark_ = std::max(wireMark_, t);
  }

  // Waits for word from the simulator: until `deadline` while it lies
  // ahead, past it for at most the silence limit. False when nothing came
  // in that time, or the simulator was silent before and still is.
  bool awaitWord(int64_t deadline) {
    const int64_t now = monotonicNowNs();
    if (!wake_.reached(deadline, now)) {
      // Nothing we do not know of yet arrives before the quiet time after
      // the oldest request not yet heard: sleep until then and look once,
      // rather than wake for the word and sleep again for its byte.
      const int64_t quiet = quietNs_ > 0 ? oldestUnheard_ + quietNs_ : 0;
      if (!wake_.reached(quiet, now)) {
        wake_.sleepUntil(std::min(quiet, deadline));
        readAnswers(0);
      } else {
        readAnswers(deadline);
      }
      return true;  // look again, whether anything came or the deadline passed
    }
    if (readAnswers(silent_ ? 0 : monotonicNowNs() + kSilenceLimitNs)) return true;
    silent_ = true;
    return false;
  }

  // Reads what the simulator sent, waiting until `until` for the first of
  // it; false when nothing came (or the simulator is gone).
  bool readAnswers(int64_t until) {
    for (;;) {
      if (dead_) return false;
      const int64_t now = monotonicNowNs();
      pollfd p{fd_, POLLIN, 0};
      const timespec ts = wake_.pollTimeout(until, now);
      const int r = ppoll(&p, 1, &ts, nullptr);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) {
        const int64_t woke = monotonicNowNs();
        if (wake_.askedFor(until) > now) wake_.woke(wake_.askedFor(until), woke);
        if (!wake_.reached(until, woke)) continue;
        return false;
      }
      uint8_t data[512];
      const ssize_t n = ::recv(fd_, data, sizeof data, MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) {
        dead_ = true;
        return false;
      }
      silent_ = false;
      for (ssize_t i = 0; i < n; ++i) {
        partial_[partialCount_++] = data[i];
        if (partialCount_ < simwire::kAnswerSize) continue;
        partialCount_ = 0;
        takeAnswer(partial_[0], partial_[1], simwire::getTime(partial_));
      }
      return true;
    }
  }

  void takeAnswer(uint8_t op, uint8_t arg, int64_t time) {
    switch (op) {
      case simwire::Byte:
        queueByte(arg, time);
        break;
      case simwire::Ri:
        ri_ = arg != 0;
        riHoldsUntil_ = time;
        if (riOutstanding_ > 0) --riOutstanding_;
        break;
      case simwire::Heard:
        heard_ = std::max(heard_, time);
        oldestUnheard_ = std::max(oldestUnheard_, heard_ + 1);
        break;
      default:
        break;
    }
  }

  struct Arriving {
    int64_t at;
    uint8_t byte;
  };
  void queueByte(uint8_t byte, int64_t at) {
    if (at <= discardUpTo_) return;  // it was on the wire before the port was cleared
    auto it = bytes_.end();
    while (it != bytes_.begin() && std::prev(it)->at > at) --it;
    bytes_.insert(it, Arriving{at, byte});
  }

  int fd_;
  WakeTimer wake_{kWireAheadNs};
  bool dead_ = false;
  bool silent_ = false;        // the simulator let the silence limit pass
  std::vector<uint8_t> out_;   // requests not yet sent
  int64_t lastStamp_;          // of the last request
  int64_t quietNs_;            // nothing arrives sooner after a request (0: not told)
  int64_t heard_;              // the last request the simulator has taken in
  int64_t oldestUnheard_ = 0;  // the stamp of the oldest request not yet heard
  int64_t wireMark_ = 0;       // the last moment on the wire we acted at or looked at
  int64_t pauseEnd_ = 0;       // a short pause made on the wire ends here...
  bool pausePending_ = false;  // ...and nothing else has been done since
  int64_t discardUpTo_ = INT64_MIN;
  std::deque<Arriving> bytes_;
  uint8_t partial_[simwire::kAnswerSize] = {};
  int partialCount_ = 0;
  bool ri_ = false;
  int64_t riHoldsUntil_ = INT64_MIN;
  int64_t riAskedAt_ = INT64_MIN;  // the stamp of the request the answer belongs to
  int riOutstanding_ = 0;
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
  const int64_t helloStamp = monotonicNowNs();
  simwire::putTime(hello, helloStamp);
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
  const int64_t quietNs = answer[1] == simwire::kTellsQuietTime ? simwire::getTime(answer) : 0;
  out = std::make_unique<SocketUart>(fd, helloStamp, quietNs);
  return 0;
}

}  // namespace qtr
