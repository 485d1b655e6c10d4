#pragma once
// The stand-alone radio simulator as a child process of a test, listening in
// a fresh temporary folder.
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace qtr::test {

// A temporary folder, removed with everything in it.
struct TempFolder {
  std::string path;
  TempFolder() {
    char name[] = "/tmp/qtr5500-sim-XXXXXX";
    path = mkdtemp(name) ? name : "";
  }
  ~TempFolder() {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

class RadioSimProcess {
 public:
  // Beside the running program's binary, or in the build folder named by QTR_BINARY_DIR.
  static std::string binary() {
    if (const char* dir = std::getenv("QTR_BINARY_DIR"))
      return std::string(dir) + "/qtr5500-radiosim";
#ifdef QTR_BINARY_DIR
    return std::string(QTR_BINARY_DIR) + "/qtr5500-radiosim";
#else
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(".");
    return dir.substr(0, dir.rfind('/')) + "/qtr5500-radiosim";
#endif
  }

  // Starts the simulator and waits (up to 5 s) until its socket answers.
  bool start(const std::string& socketPath, const std::vector<std::string>& options) {
    if (!spawn(socketPath, options)) return false;
    for (int i = 0; i < 500; ++i) {
      if (exited()) return false;
      if (answers(socketPath) && i >= 5) return true;  // and it is still running
      pause10ms();
    }
    return false;
  }

  // Starts a simulator that is expected to refuse its set-up and waits (up
  // to 5 s) for it to end by itself. Returns its exit status, or -1 when it
  // was still running (it is then stopped). A refusal cannot be told from a
  // start by the socket file, which may belong to another simulator.
  int startExpectingRefusal(const std::string& socketPath,
                            const std::vector<std::string>& options) {
    if (!spawn(socketPath, options)) return -1;
    for (int i = 0; i < 500; ++i) {
      if (exited()) return exitStatus_;
      pause10ms();
    }
    stop();
    return -1;
  }

  // Stops it the way a technician would (SIGTERM); returns its exit status.
  int stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return exitStatus_;
  }
  ~RadioSimProcess() {
    stop();
  }
  int exitStatus() const {
    return exitStatus_;
  }
  // The running simulator's process, or -1.
  pid_t pid() const {
    return pid_;
  }

 private:
  static bool answers(const std::string& path) {
    // A bare connect would take the port; just look for the socket file.
    return access(path.c_str(), F_OK) == 0;
  }
  bool spawn(const std::string& socketPath, const std::vector<std::string>& options) {
    std::vector<std::string> args = {binary(), "--socket", socketPath};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
  }
  bool exited() {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return true;
  }
  static void pause10ms() {
    timespec ts{0, 10000000};
    nanosleep(&ts, nullptr);
  }
  pid_t pid_ = -1;
  int exitStatus_ = -1;
};

}  // namespace qtr::test
