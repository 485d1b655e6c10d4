#include "transfer/radio_sim_server.h"

#include <algorithm>
#include <climits>

#include "platform/clock.h"
#include "platform/sim_protocol.h"

namespace qtr {

namespace {

// How far ahead of our clock a request's stamp may lie.
constexpr int64_t kStampLeadLimitNs = 1000000;

void answer(std::vector<uint8_t>& out, uint8_t op, uint8_t arg, int64_t at) {
  uint8_t frame[simwire::kAnswerSize] = {op, arg};
  simwire::putTime(frame, at);
  out.insert(out.end(), frame, frame + sizeof frame);
}

}  // namespace

void RadioSimServer::sendAnswers(std::vector<uint8_t>& out) {
  if (!greeted_) return;
  // Every byte for the program goes out at once with its arrival time: the
  // program holds it back until then, so no timer of ours is on the path
  // of an echo. Then the word that the requests so far bring nothing more.
  const int64_t now = monotonicNowNs();
  int64_t at = 0;
  uint8_t byte = 0;
  while (radio_.takeByte(INT64_MAX, at, byte)) {
    if (timing) timing->byteSentLateNs.push_back(now - at);
    if (at < now) radio_.byteReachedPcAt(now);
    answer(out, simwire::Byte, byte, at);
  }
  if (heardPending_) answer(out, simwire::Heard, 0, heard_);
  heardPending_ = false;
}

void RadioSimServer::gone(int64_t now) {
  greeted_ = false;
  frameCount_ = 0;
  heardPending_ = false;
  // The program let go of the port: its DTR drops, the radio leaves the link.
  radio_.pcSetDtr(now, false);
  radio_.discardBefore(INT64_MAX);
  radio_.linked = false;
}

bool RadioSimServer::handleFrame(const uint8_t* frame, int64_t now, std::vector<uint8_t>& out) {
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
    // Every byte for the program ends at least one byte time after the
    // request that brings it: an echo after its byte, a reply after the
    // message's last byte.
    answer(out, simwire::Welcome, simwire::kTellsQuietTime, radio_.byteNs());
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
      answer(out, simwire::Ri, busy ? 1 : 0, holdsUntil);
      return true;
    }
    case simwire::Discard:
      radio_.discardBefore(t);
      return true;
    default:
      return false;
  }
}

bool RadioSimServer::received(const uint8_t* data, size_t size, int64_t now,
                              std::vector<uint8_t>& out) {
  for (size_t i = 0; i < size; ++i) {
    frame_[frameCount_++] = data[i];
    if (frameCount_ < simwire::kRequestSize) continue;
    frameCount_ = 0;
    if (!handleFrame(frame_, now, out)) return false;
  }
  sendAnswers(out);
  return true;
}

void RadioSimServer::turnEnded(bool connected) {
  if (radio_.changed && (radio_.linkCloses != closesSeen_ || !connected)) {
    radio_.changed = false;
    if (memoryChanged_) memoryChanged_();
  }
  closesSeen_ = radio_.linkCloses;
}

void RadioSimServer::serve(int stopFd, const std::function<void()>& memoryChanged) {
  memoryChanged_ = memoryChanged;
  closesSeen_ = radio_.linkCloses;
  socket_.serve(*this, stopFd);
  if (timing) timing->longestTurnNs = socket_.longestTurnNs;
  if (radio_.changed && memoryChanged) {
    radio_.changed = false;
    memoryChanged();
  }
}

}  // namespace qtr
