#pragma once
// The radio simulator behind a Unix socket, for the stand-alone simulator:
// one program at a time talks to it, as to an adapter on a serial port.
#include <functional>
#include <string>
#include <vector>

#include "transfer/radio_sim.h"
#include "transfer/radio_sim_timing.h"

namespace qtr {

class RadioSimServer {
 public:
  explicit RadioSimServer(RadioSimulator& radio) : radio_(radio) {}
  ~RadioSimServer();
  RadioSimServer(const RadioSimServer&) = delete;
  RadioSimServer& operator=(const RadioSimServer&) = delete;

  // Listens at `path` (mode 0600). An old socket that nobody listens on is
  // replaced; anything else at the path is left alone and refused.
  bool listenAt(const std::string& path, std::string& error);
  // Serves until `stopFd` (a signalfd, or -1 for never) becomes readable.
  // `memoryChanged` is called after a link that wrote to the radio ends.
  void serve(int stopFd, const std::function<void()>& memoryChanged);

  // Where to keep how late the simulator was; null keeps nothing.
  SimTiming* timing = nullptr;

 private:
  void dropClient();
  bool handleFrame(const uint8_t* frame, int64_t now);
  void answer(uint8_t op, uint8_t arg, int64_t at);
  void sendAnswers();
  void flush();

  RadioSimulator& radio_;
  std::string path_;
  unsigned long long inode_ = 0;
  int listenFd_ = -1;
  int clientFd_ = -1;
  bool greeted_ = false;
  int64_t lastTime_ = 0;
  int64_t heard_ = 0;  // the stamp of the last request taken in
  bool heardPending_ = false;
  std::vector<uint8_t> out_;  // answers, sent together after each batch of requests
  uint8_t frame_[16] = {};
  int frameCount_ = 0;
};

}  // namespace qtr
