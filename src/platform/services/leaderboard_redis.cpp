#include <hiredis/hiredis.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/log.h"
#include "platform/services/leaderboard_board.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Short enough that a lost server costs a request little; the game never waits for them.
constexpr timeval kConnectTimeout{0, 500'000};
// For a request's whole answer, however the server spreads it out.
constexpr std::chrono::milliseconds kAnswerDeadline{2000};
// How often a wait looks up whether the game has stopped waiting for it.
constexpr std::chrono::milliseconds kWaitSlice{100};
// Far more than a page of the board takes; a server that says or sends more is not one to trust.
constexpr size_t kLargestAnswer = 1 << 20;
constexpr long long kMostElements = 4096;
// A period's set outlives its period by a little, for players whose local day ends later.
constexpr int kDayLifetime = 3 * 86400;
constexpr int kWeekLifetime = 9 * 86400;

using Context = std::unique_ptr<redisContext, decltype(&redisFree)>;
using Reply = std::unique_ptr<redisReply, decltype(&freeReplyObject)>;

// A score as the game keeps them, a whole number that fits; another program may have written
// anything redis takes ("inf", "1e300", "2.5").
std::optional<int64_t> ScoreOf(const redisReply* reply) {
  if (!reply) return std::nullopt;
  if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
  if (reply->type != REDIS_REPLY_STRING) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(reply->str, &end);
  constexpr double kBound = 9223372036854775808.0;  // 2^63
  if (end == reply->str || *end != '\0' || !(value >= -kBound && value < kBound) ||
      value != std::trunc(value))
    return std::nullopt;
  return static_cast<int64_t>(value);
}

// What one request's answers may still make the reader allocate. hiredis sizes an array by what the
// server announces, before a single element has come.
struct ElementBudget {
  const redisReplyObjectFunctions* base = nullptr;
  long long left = 0;
  long long refused = -1;  // the announced size that was too much, if one was
};

ElementBudget& BudgetOf(const redisReadTask* task) { return *static_cast<ElementBudget*>(task->privdata); }

redisReplyObjectFunctions kBudgetedFunctions{
    [](const redisReadTask* task, char* text, size_t length) {
      return BudgetOf(task).base->createString(task, text, length);
    },
    [](const redisReadTask* task, int elements) -> void* {
      ElementBudget& budget = BudgetOf(task);
      if (elements < 0 || elements > budget.left) {
        budget.refused = elements;
        return nullptr;
      }
      budget.left -= elements;
      return budget.base->createArray(task, elements);
    },
    [](const redisReadTask* task, long long value) {
      return BudgetOf(task).base->createInteger(task, value);
    },
    [](const redisReadTask* task) { return BudgetOf(task).base->createNil(task); },
    [](void* reply) { freeReplyObject(reply); },
};

// The best of each player in one sorted set per board and period, on a server the players share.
class SharedBoard : public LeaderboardBoard {
 public:
  explicit SharedBoard(ServerAddress server) : server_(std::move(server)) {}

  Failure SignIn() override {
    std::vector<Reply> replies;
    if (Failure failure = Run({{"PING"}}, replies)) return failure;
    if (replies[0]->type != REDIS_REPLY_STATUS || std::string(replies[0]->str) != "PONG")
      return "the leaderboard server at " + server_.Text() + " gave no answer to a greeting";
    return std::nullopt;
  }

  Failure Report(const std::string& board, const std::string& player, int64_t score,
                 const Periods& periods) override {
    const std::string value = std::to_string(score);
    const std::string day = Key(board, periods.day), week = Key(board, periods.week);
    std::vector<Reply> replies;
    return Run({{"MULTI"},
                {"ZADD", Key(board, Periods::kAllTime), "GT", value, player},
                {"ZADD", day, "GT", value, player},
                {"EXPIRE", day, std::to_string(kDayLifetime)},
                {"ZADD", week, "GT", value, player},
                {"EXPIRE", week, std::to_string(kWeekLifetime)},
                {"EXEC"}},
               replies);
  }

  Failure Load(const std::string& board, const std::string& period, const std::string& player, int count,
               LeaderboardPage& page) override {
    const std::string key = Key(board, period);
    std::vector<Reply> replies;
    if (Failure failure =
            Run({{"ZREVRANGE", key, "0", std::to_string(count - 1), "WITHSCORES"}, {"ZSCORE", key, player}},
                replies)) {
      return failure;
    }
    const redisReply* top = replies[0].get();
    int unreadable = 0;
    for (size_t i = 0; top->type == REDIS_REPLY_ARRAY && i + 1 < top->elements; i += 2) {
      const redisReply* name = top->element[i];
      const std::optional<int64_t> score = ScoreOf(top->element[i + 1]);
      if (!score || name->type != REDIS_REPLY_STRING) {
        ++unreadable;
        continue;
      }
      // Equal scores share a rank, as they do on the local board.
      const int rank = !page.top.empty() && page.top.back().score == *score
                           ? page.top.back().rank
                           : static_cast<int>(page.top.size()) + 1;
      page.top.push_back({rank, std::string(name->str, name->len), *score});
    }
    if (unreadable > 0) {
      Debug::Log("Leaderboard: left out " + std::to_string(unreadable) + " of the rows of " + key + " on " +
                 server_.Text() + ", whose scores are not whole numbers the game keeps");
    }
    const std::optional<int64_t> own = ScoreOf(replies[1].get());
    if (!own) return std::nullopt;
    // Those left out above rank nobody.
    std::vector<Reply> above;
    if (Failure failure = Run({{"ZCOUNT", key, "(" + std::to_string(*own), "(9223372036854775808"}}, above))
      return failure;
    if (above[0]->type != REDIS_REPLY_INTEGER) return std::nullopt;
    page.own = LeaderboardEntry{static_cast<int>(above[0]->integer) + 1, player, *own};
    return std::nullopt;
  }

  void GiveUp() override { givenUp_ = true; }

  std::string Describe() const override { return "the shared board at " + server_.Text(); }

 private:
  using Command = std::vector<std::string>;

  static std::string Key(const std::string& board, const std::string& period) {
    return "sumfall:" + board + ":" + period;
  }

  // Sends the commands in one go and reads their replies. A connection found broken is made again
  // once per request, so that a server that came back is used again at once; one that answers
  // too slowly or too much is not asked again within the request.
  Failure Run(const std::vector<Command>& commands, std::vector<Reply>& replies) {
    for (bool again = true;; again = false) {
      if (givenUp_) return "the game closed before the leaderboard server at " + server_.Text() + " answered";
      if (!context_ && !Connect()) return Unreachable();
      const Outcome outcome = Send(commands, replies);
      if (outcome == Outcome::Answered) {
        Reached();
        return ErrorIn(replies);
      }
      context_.reset();
      if (!again || outcome == Outcome::Misbehaved) return Unreachable();
    }
  }

  bool Connect() {
    redisContext* raw = redisConnectWithTimeout(server_.host.c_str(), server_.port, kConnectTimeout);
    Context context(raw, redisFree);
    if (!raw || raw->err) {
      reason_ = raw ? raw->errstr : "out of memory";
      return false;
    }
    budget_.base = raw->reader->fn;
    raw->reader->fn = &kBudgetedFunctions;
    raw->reader->privdata = &budget_;
    context_ = std::move(context);
    return true;
  }

  enum class Outcome { Answered, Lost, Misbehaved };

  // The socket is read here rather than by hiredis, which would wait without end for a server that
  // keeps sending a byte now and then, and take in whatever size it announces.
  Outcome Send(const std::vector<Command>& commands, std::vector<Reply>& replies) {
    replies.clear();
    std::string request;
    for (const Command& command : commands) {
      std::vector<const char*> argv;
      std::vector<size_t> lengths;
      for (const std::string& arg : command) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
      }
      char* formatted = nullptr;
      const int length =
          redisFormatCommandArgv(&formatted, static_cast<int>(argv.size()), argv.data(), lengths.data());
      if (length < 0) {
        reason_ = "out of memory";
        return Outcome::Misbehaved;
      }
      request.append(formatted, static_cast<size_t>(length));
      redisFreeCommand(formatted);
    }
    const SteadyClock::time_point deadline = SteadyClock::now() + kAnswerDeadline;
    const int fd = context_->fd;
    for (size_t sent = 0; sent < request.size();) {
      if (!Await(fd, POLLOUT, deadline)) return Outcome::Misbehaved;
      const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        reason_ = std::strerror(errno);
        return Outcome::Lost;
      }
      sent += static_cast<size_t>(n);
    }
    budget_.left = kMostElements;
    budget_.refused = -1;
    size_t received = 0;
    while (replies.size() < commands.size()) {
      void* reply = nullptr;
      if (redisReaderGetReply(context_->reader, &reply) != REDIS_OK) {
        reason_ = budget_.refused == -1
                      ? std::string(context_->reader->errstr)
                      : "it announced " + std::to_string(budget_.refused) + " elements, more than the " +
                            std::to_string(kMostElements) + " a request takes";
        return Outcome::Misbehaved;
      }
      if (reply) {
        replies.emplace_back(static_cast<redisReply*>(reply), freeReplyObject);
        continue;
      }
      if (!Await(fd, POLLIN, deadline)) return Outcome::Misbehaved;
      char buffer[16 * 1024];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        reason_ = n == 0 ? "the server closed the connection" : std::strerror(errno);
        return Outcome::Lost;
      }
      received += static_cast<size_t>(n);
      if (received > kLargestAnswer) {
        reason_ = "it sent more than " + std::to_string(kLargestAnswer) + " bytes in answer to one request";
        return Outcome::Misbehaved;
      }
      if (redisReaderFeed(context_->reader, buffer, static_cast<size_t>(n)) != REDIS_OK) {
        reason_ = context_->reader->errstr;
        return Outcome::Misbehaved;
      }
    }
    return Outcome::Answered;
  }

  // Until the socket is ready for `events`; false, with the reason, past the deadline or once the
  // game has given up on the board.
  bool Await(int fd, short events, SteadyClock::time_point deadline) {
    for (;;) {
      if (givenUp_) {
        reason_ = "the game is closing";
        return false;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
      if (left.count() <= 0) {
        reason_ = "no whole answer within " + std::to_string(kAnswerDeadline.count()) + " ms";
        return false;
      }
      pollfd watched{fd, events, 0};
      const int ready = ::poll(&watched, 1, static_cast<int>(std::min(left, kWaitSlice).count()));
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) {
        reason_ = std::strerror(errno);
        return false;
      }
    }
  }

  // An error reply, or one inside a transaction's answers.
  Failure ErrorIn(const std::vector<Reply>& replies) const {
    for (const Reply& reply : replies) {
      std::vector<const redisReply*> parts{reply.get()};
      if (reply->type == REDIS_REPLY_ARRAY) parts.assign(reply->element, reply->element + reply->elements);
      for (const redisReply* part : parts) {
        if (part->type == REDIS_REPLY_ERROR)
          return "the leaderboard server at " + server_.Text() + " refused the request (" + part->str + ")";
      }
    }
    return std::nullopt;
  }

  // One line when the server is lost and one when it is back, however many requests fail between;
  // none for what the game cut short as it closed.
  Failure Unreachable() {
    if (reachable_ != false && !givenUp_) {
      Debug::Log("Leaderboard: cannot reach the server at " + server_.Text() + " (" + reason_ +
                 "); the game goes on without it");
    }
    reachable_ = false;
    return "the leaderboard server at " + server_.Text() + " cannot be reached";
  }

  void Reached() {
    if (reachable_ == false) Debug::Log("Leaderboard: the server at " + server_.Text() + " answers again");
    reachable_ = true;
  }

  ServerAddress server_;
  Context context_{nullptr, redisFree};
  std::string reason_;
  std::optional<bool> reachable_;  // unknown until the first request
  ElementBudget budget_;           // the reader's, for the request under way
  std::atomic<bool> givenUp_{false};
};

}  // namespace

std::unique_ptr<LeaderboardBoard> MakeSharedBoard(const ServerAddress& server) {
  return std::make_unique<SharedBoard>(server);
}
