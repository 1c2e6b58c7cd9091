// A shared board on a server that answers every request wrongly, in a way no deadline of a single
// read would catch: it announces more than anyone could hold, sends without end, or trickles. The
// game takes in little, gives up on each request and closes in bounded time.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/games.h"
#include "support/game_fixture.h"

namespace {

using namespace std::chrono_literals;

// A loopback server that reads a request and then answers with `behaviour`, one client at a time,
// until the test ends it; ending it also hangs up on the client.
class MisbehavingServer {
 public:
  using Behaviour = std::function<void(MisbehavingServer&, int fd)>;

  explicit MisbehavingServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    bind(listener_, reinterpret_cast<sockaddr*>(&at), size);
    listen(listener_, 8);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~MisbehavingServer() { Stop(); }
  MisbehavingServer(const MisbehavingServer&) = delete;
  MisbehavingServer& operator=(const MisbehavingServer&) = delete;

  ServerAddress address() const { return {"127.0.0.1", port_}; }
  size_t sent() const { return sent_; }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
  }

  // Until all of `text` went out; false once the client hung up or the server is ending.
  bool Send(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
      if (!Ready(fd, POLLOUT)) return false;
      const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno == EAGAIN) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
      sent_ += static_cast<size_t>(n);
    }
    return true;
  }
  // Waits without sending; false once the server is ending.
  bool Pause(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    return !stop_;
  }

 private:
  bool Ready(int fd, short events) {
    while (!stop_) {
      pollfd watched{fd, events, 0};
      if (poll(&watched, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (Ready(listener_, POLLIN)) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      char request[4096];
      if (Ready(client, POLLIN) && recv(client, request, sizeof request, MSG_DONTWAIT) > 0)
        behaviour_(*this, client);
      close(client);
    }
  }

  Behaviour behaviour_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<size_t> sent_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// An array said to hold 2^31 - 1 elements, whose elements then keep coming.
void HugeArray(MisbehavingServer& server, int fd) {
  if (!server.Send(fd, "*2147483647\r\n")) return;
  std::string elements;
  for (int i = 0; i < 1000; ++i) elements += ":1\r\n";
  while (server.Send(fd, elements) && server.Pause(1ms)) {
  }
}

// A string said to be 1 GiB long, sent as fast as it is taken.
void HugeString(MisbehavingServer& server, int fd) {
  if (!server.Send(fd, "$1073741824\r\n")) return;
  const std::string block(64 * 1024, 'x');
  while (server.Send(fd, block)) {
  }
}

// A status line that never ends, a byte at a time.
void Trickle(MisbehavingServer& server, int fd) {
  if (!server.Send(fd, "+")) return;
  while (server.Pause(50ms) && server.Send(fd, "x")) {
  }
}

class HostileServerTest : public EngineTest {
 protected:
  // Far more than any of the game's waits, far less than a wait without end.
  static constexpr auto kBound = 10s;

  void SetUp() override {
    EngineTest::SetUp();
    OpenScene();
  }
  void TearDown() override {
    GameServices::Close();
    EngineTest::TearDown();
  }

  // Runs `wait` on a thread of its own; true when it returned within the bound. When it does not,
  // the server hangs up so that the test can still end.
  static bool ReturnsInTime(MisbehavingServer& server, const std::function<void()>& wait) {
    std::future<void> done = std::async(std::launch::async, wait);
    const bool inTime = done.wait_for(kBound) == std::future_status::ready;
    if (!inTime) server.Stop();
    done.get();
    return inTime;
  }
};

TEST_F(HostileServerTest, EachRequestEndsWithAFailureAfterLittleIsTakenIn) {
  struct Case {
    const char* name;
    MisbehavingServer::Behaviour behaviour;
    const char* reason;  // in the log line that tells the server was lost
  };
  for (const Case& c : {Case{"an array too large", HugeArray, "announced 2147483647 elements"},
                        Case{"a string too large", HugeString, "more than 1048576 bytes"},
                        Case{"a trickle", Trickle, "no whole answer within"}}) {
    SCOPED_TRACE(c.name);
    MisbehavingServer server(c.behaviour);
    GameServices::Open({"Ada", server.address(), {}});
    std::optional<LeaderboardPage> page;
    GameServices::LoadScores("B", TimeScope::AllTime, 10, [&](LeaderboardPage p) { page = std::move(p); });
    EXPECT_TRUE(ReturnsInTime(server, [] { GameServices::Flush(); }));
    RunFrames(1);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->error);
    EXPECT_LT(server.sent(), 32u << 20) << "what the server got out is what the game took in, and the system "
                                           "buffers between";
    const std::vector<std::string> lines = Logged();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(c.reason) != std::string::npos;
    })) << (lines.empty() ? "nothing logged" : lines.back());
    GameServices::Close();
  }
}

TEST_F(HostileServerTest, ClosingDropsWhatIsLeftWithOneLine) {
  MisbehavingServer server(Trickle);
  GameServices::Open({"Ada", server.address(), {}});
  int answered = 0;
  for (int i = 0; i < 20; ++i)
    GameServices::ReportScore("B", i, [&](bool, const std::string&) { ++answered; });
  EXPECT_TRUE(ReturnsInTime(server, [] { GameServices::Close(); }));
  RunFrames(1);
  EXPECT_LT(answered, 20);
  int dropped = 0;
  for (const std::string& line : Logged()) dropped += line.find("dropped unanswered") != std::string::npos;
  EXPECT_EQ(dropped, 1);
}

}  // namespace
