#pragma once
// The stand-alone radio simulator's end of its Unix socket: it listens at a
// path, takes one program of our own user at a time (any other is told that
// the port is in use), and hands what the program sends to the simulator's
// side of the link.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qtr {

// The simulator's side of a program's link, as the server serves it.
class SimSocketPeer {
 public:
  virtual ~SimSocketPeer() = default;
  // Bytes from the program, taken in at `now` (the monotonic clock). What
  // goes back is appended to `out` and sent at once. False drops the program.
  virtual bool received(const uint8_t* data, size_t size, int64_t now,
                        std::vector<uint8_t>& out) = 0;
  // The program is gone: it closed its end, or it was dropped.
  virtual void gone(int64_t now) = 0;
  // After every turn of the server; `connected` while a program is.
  virtual void turnEnded(bool connected) = 0;
};

class SimSocketServer {
 public:
  SimSocketServer() = default;
  ~SimSocketServer();
  SimSocketServer(const SimSocketServer&) = delete;
  SimSocketServer& operator=(const SimSocketServer&) = delete;

  // Listens at `path` (mode 0600). An old socket that nobody listens on is
  // replaced; anything else at the path is left alone and refused.
  bool listenAt(const std::string& path, std::string& error);
  // Serves `peer` until `stopFd` (-1 for never) becomes readable.
  void serve(SimSocketPeer& peer, int stopFd);

  // The longest time a turn took, from the wake to the next wait.
  int64_t longestTurnNs = 0;

 private:
  void accept(int64_t now);
  void drop(SimSocketPeer& peer);
  void send(SimSocketPeer& peer);

  std::string path_;
  unsigned long long inode_ = 0;
  int listenFd_ = -1;
  int clientFd_ = -1;
  std::vector<uint8_t> out_;
};

}  // namespace qtr
