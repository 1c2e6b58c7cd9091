#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

// A real redis-server of the test's own on a free loopback port, with nothing kept on disk.
class RedisServer {
 public:
  RedisServer() : port_(FreePort()) {
    const std::string port = std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
             "--appendonly", "no", "--loglevel", "warning", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Until it answers, however long a busy machine takes to start it, within reason.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Answers() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~RedisServer() { Stop(); }
  RedisServer(const RedisServer&) = delete;
  RedisServer& operator=(const RedisServer&) = delete;

  int port() const { return port_; }
  std::string address() const { return "redis://127.0.0.1:" + std::to_string(port_); }

  // Ends the server at once and reaps it.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  bool Answers() const { return Send("PING").rfind("+PONG", 0) == 0; }

  // One command in the server's inline form (words apart by spaces); the start of its reply.
  std::string Send(const std::string& command) const {
    const int fd = Connect();
    if (fd < 0) return {};
    const std::string line = command + "\r\n";
    char reply[64] = {};
    const ssize_t got = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())
                            ? read(fd, reply, sizeof reply - 1)
                            : -1;
    close(fd);
    return got > 0 ? std::string(reply, static_cast<size_t>(got)) : std::string();
  }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return at;
  }

  // A port the system just handed out and took back: free, as far as anyone can tell.
  static int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at = Loopback(0);
    socklen_t size = sizeof at;
    bind(fd, reinterpret_cast<sockaddr*>(&at), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
    close(fd);
    return ntohs(at.sin_port);
  }

  int Connect() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = Loopback(port_);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }

  int port_;
  pid_t pid_ = -1;
};
