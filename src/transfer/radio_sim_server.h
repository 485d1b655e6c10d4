#pragma once
// The radio simulator behind a Unix socket, for the stand-alone simulator:
// one program at a time talks to it, as to an adapter on a serial port. The
// socket is platform/sim_socket_server's; the radio's side of the link, the
// frames of platform/sim_protocol.h, is here.
#include <functional>
#include <string>
#include <vector>

#include "platform/sim_socket_server.h"
#include "transfer/radio_sim.h"
#include "transfer/radio_sim_timing.h"

namespace qtr {

class RadioSimServer final : private SimSocketPeer {
 public:
  explicit RadioSimServer(RadioSimulator& radio) : radio_(radio) {}

  // Listens at `path` (mode 0600). An old socket that nobody listens on is
  // replaced; anything else at the path is left alone and refused.
  bool listenAt(const std::string& path, std::string& error) {
    return socket_.listenAt(path, error);
  }
  // Serves until `stopFd` (from stopSignalDescriptor(), or -1 for never)
  // becomes readable. `memoryChanged` is called after a link that wrote to
  // the radio ends.
  void serve(int stopFd, const std::function<void()>& memoryChanged);

  // Where to keep how late the simulator was; null keeps nothing.
  SimTiming* timing = nullptr;

 private:
  bool received(const uint8_t* data, size_t size, int64_t now, std::vector<uint8_t>& out) override;
  void gone(int64_t now) override;
  void turnEnded(bool connected) override;

  bool handleFrame(const uint8_t* frame, int64_t now, std::vector<uint8_t>& out);
  void sendAnswers(std::vector<uint8_t>& out);

  RadioSimulator& radio_;
  SimSocketServer socket_;
  std::function<void()> memoryChanged_;
  uint32_t closesSeen_ = 0;
  bool greeted_ = false;
  int64_t lastTime_ = 0;
  int64_t heard_ = 0;  // the stamp of the last request taken in
  bool heardPending_ = false;
  uint8_t frame_[16] = {};
  int frameCount_ = 0;
};

}  // namespace qtr
