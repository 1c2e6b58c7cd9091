#include <hiredis/hiredis.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/leaderboard_board.h"
#include "platform/log.h"

namespace {

// Short enough that a lost server costs a request little; the game never waits for them.
constexpr timeval kConnectTimeout{0, 500'000};
constexpr timeval kCommandTimeout{1, 0};
// A period's set outlives its period by a little, for players whose local day ends later.
constexpr int kDayLifetime = 3 * 86400;
constexpr int kWeekLifetime = 9 * 86400;

using Context = std::unique_ptr<redisContext, decltype(&redisFree)>;
using Reply = std::unique_ptr<redisReply, decltype(&freeReplyObject)>;

int64_t ScoreOf(const redisReply* reply) {
  if (!reply) return 0;
  if (reply->type == REDIS_REPLY_STRING)
    return static_cast<int64_t>(std::llround(std::strtod(reply->str, nullptr)));
  if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
  return 0;
}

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
    for (size_t i = 0; top->type == REDIS_REPLY_ARRAY && i + 1 < top->elements; i += 2) {
      const int64_t score = ScoreOf(top->element[i + 1]);
      // Equal scores share a rank, as they do on the local board.
      const int rank = !page.top.empty() && page.top.back().score == score ? page.top.back().rank
                                                                           : static_cast<int>(i / 2) + 1;
      page.top.push_back({rank, std::string(top->element[i]->str, top->element[i]->len), score});
    }
    if (replies[1]->type == REDIS_REPLY_NIL) return std::nullopt;
    const int64_t own = ScoreOf(replies[1].get());
    std::vector<Reply> above;
    if (Failure failure = Run({{"ZCOUNT", key, "(" + std::to_string(own), "+inf"}}, above)) return failure;
    page.own = LeaderboardEntry{static_cast<int>(above[0]->integer) + 1, player, own};
    return std::nullopt;
  }

  std::string Describe() const override { return "the shared board at " + server_.Text(); }

 private:
  using Command = std::vector<std::string>;

  static std::string Key(const std::string& board, const std::string& period) {
    return "sumfall:" + board + ":" + period;
  }

  // Sends the commands in one go and reads their replies. A connection found broken is made again
  // once per request, so that a server that came back is used again at once.
  Failure Run(const std::vector<Command>& commands, std::vector<Reply>& replies) {
    for (bool again = true;; again = false) {
      if (!context_ && !Connect()) return Unreachable();
      if (Send(commands, replies)) {
        Reached();
        return ErrorIn(replies);
      }
      context_.reset();
      if (!again) return Unreachable();
    }
  }

  bool Connect() {
    redisContext* raw = redisConnectWithTimeout(server_.host.c_str(), server_.port, kConnectTimeout);
    Context context(raw, redisFree);
    if (!raw || raw->err) {
      reason_ = raw ? raw->errstr : "out of memory";
      return false;
    }
    redisSetTimeout(raw, kCommandTimeout);
    context_ = std::move(context);
    return true;
  }

  bool Send(const std::vector<Command>& commands, std::vector<Reply>& replies) {
    replies.clear();
    for (const Command& command : commands) {
      std::vector<const char*> argv;
      std::vector<size_t> lengths;
      for (const std::string& arg : command) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
      }
      if (redisAppendCommandArgv(context_.get(), static_cast<int>(argv.size()), argv.data(),
                                 lengths.data()) != REDIS_OK) {
        reason_ = context_->errstr;
        return false;
      }
    }
    for (size_t i = 0; i < commands.size(); ++i) {
      void* reply = nullptr;
      if (redisGetReply(context_.get(), &reply) != REDIS_OK || !reply) {
        reason_ = context_->errstr;
        return false;
      }
      replies.emplace_back(static_cast<redisReply*>(reply), freeReplyObject);
    }
    return true;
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

  // One line when the server is lost and one when it is back, however many requests fail between.
  Failure Unreachable() {
    if (reachable_ != false) {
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
};

}  // namespace

std::unique_ptr<LeaderboardBoard> MakeSharedBoard(const ServerAddress& server) {
  return std::make_unique<SharedBoard>(server);
}
