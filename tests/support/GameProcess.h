#pragma once
// The game's executable run as a child process by a test, its log (standard
// output and error together) read line by line as it comes, so that a test
// can act at a moment of the run: wait for a line, kill the game, change the
// disk under it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

class GameProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `exe` with `args`, with `env` (NAME=VALUE) added to the
  // environment. `inChild` runs in the child before the exec (a mount
  // namespace, say); when it returns false the child exits with status 99.
  GameProcess(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env = {},
              std::function<bool()> inChild = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], 1);
      ::dup2(fds[1], 2);
      ::close(fds[0]);
      ::close(fds[1]);
      for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
      if (inChild && !inChild()) ::_exit(99);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(exe.c_str()));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(98);
    }
    ::close(fds[1]);
    out_ = fds[0];
    ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
  }
  ~GameProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) ::close(out_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }

  // Reads what the game has written until `until`, or until `stop` holds for
  // a new line, or the game closes its output. True when `stop` held.
  bool ReadUntil(Clock::time_point until, const std::function<bool(const std::string&)>& stop = {}) {
    while (out_ >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left < 0) return false;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n == 0) {
        ::close(out_);
        out_ = -1;
        break;
      }
      if (n < 0) continue;
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\n') {
          partial_ += buffer[i];
          continue;
        }
        lines_.push_back(StripColour(partial_));
        partial_.clear();
        if (stop && stop(lines_.back())) return true;
      }
    }
    return false;
  }
  // Waits at most `timeout` for a line containing `text`.
  bool WaitForLine(const std::string& text, std::chrono::milliseconds timeout) {
    for (size_t i = checked_; i < lines_.size(); ++i)
      if (lines_[i].find(text) != std::string::npos) {
        checked_ = i + 1;
        return true;
      }
    checked_ = lines_.size();
    bool found = ReadUntil(Clock::now() + timeout,
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    checked_ = lines_.size();
    return found;
  }

  void Kill() {
    if (pid_ > 0 && !reaped_) ::kill(pid_, SIGKILL);
  }
  // Asks the game to stop as at the end of a run (SIGTERM).
  void Stop() {
    if (pid_ > 0 && !reaped_) ::kill(pid_, SIGTERM);
  }
  // Reads the rest of the output and waits for the end: the exit status, or
  // 128 + the signal that ended it.
  int Wait() {
    ReadUntil(Clock::now() + std::chrono::seconds(60));
    if (pid_ <= 0) return -1;
    if (!reaped_) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      reaped_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
  }

  // The lines so far, colour tags removed.
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Logged(const std::string& text) const {
    for (const std::string& line : lines_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string Text() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
  }

 private:
  static std::string StripColour(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '<' && (line.compare(i, 7, "<color=") == 0 || line.compare(i, 8, "</color>") == 0)) {
        i = line.find('>', i);
        if (i == std::string::npos) break;
        continue;
      }
      out += line[i];
    }
    return out;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
  size_t checked_ = 0;
};

}  // namespace TestSupport
