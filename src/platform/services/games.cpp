#include "platform/services/games.h"

#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/main_thread.h"
#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/services/leaderboard_board.h"

namespace {

constexpr size_t kLongestName = 20;
constexpr const char* kNotOpen = "the game services are not running";
// How long closing waits for the board before it drops what is left.
constexpr std::chrono::milliseconds kClosingGrace{2000};

#if defined(__EMSCRIPTEN__)

// The browser build has no threads, and its only board is the local file: each job runs as it is
// posted, and its answer still reaches the game on a later frame through the main loop.
class Worker {
 public:
  void Post(const std::function<void()>& job) { job(); }
  void Flush() {}
  void Finish(std::chrono::milliseconds, const std::function<void()>&) {}
};

#else

// One thread that runs its jobs in the order they came; it finishes what it was given before it ends,
// so that a score reported just before the game closes is still kept.
class Worker {
 public:
  using Job = std::function<void()>;

  Worker() : thread_([this] { Loop(); }) {}
  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Post(Job job) {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
  }

  void Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }

  // Waits up to `grace` for what was asked; then drops what has not started, with one line, and
  // calls `hurry` so that the job under way ends soon.
  void Finish(std::chrono::milliseconds grace, const std::function<void()>& hurry) {
    std::unique_lock lock(mutex_);
    if (idle_.wait_for(lock, grace, [this] { return jobs_.empty() && !busy_; })) return;
    const size_t left = jobs_.size() + (busy_ ? 1 : 0);
    jobs_.clear();
    lock.unlock();
    Debug::Log("Leaderboard: " + std::to_string(left) + (left == 1 ? " request is" : " requests are") +
               " dropped unanswered as the game services close");
    hurry();
  }

 private:
  void Loop() {
    // A write to a server that has just gone must fail as an error, not end the game by its signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      lock.unlock();
      job();
      lock.lock();
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  bool busy_ = false;
  std::thread thread_;  // last, so that it starts once the rest is ready
};

#endif

struct Services {
  std::string player;
  std::string boardName;
  std::shared_ptr<LeaderboardBoard> board;  // only the worker's jobs use it, and closing tells it to give up
  std::unique_ptr<Worker> worker;
  GameServices::ViewPresenter presenter;
};

Services& S() {
  static Services s;
  return s;
}

std::string LoginName() {
#if defined(__EMSCRIPTEN__)
  return "Player";  // a browser has no login of its own to go by
#else
  if (const passwd* user = getpwuid(getuid()); user && user->pw_name && IsValidPlayerName(user->pw_name))
    return user->pw_name;
  if (const char* user = std::getenv("USER"); user && IsValidPlayerName(user)) return user;
  return "Player";
#endif
}

// Runs `job` on the services' thread with the backend; without a running client, fails at once.
template <class Job, class Fail>
void Ask(Job job, Fail fail) {
  Services& s = S();
  if (!s.worker) {
    MainThread::Post(std::move(fail));
    return;
  }
  s.worker->Post([board = s.board, job = std::move(job)]() mutable { job(*board); });
}

// The character whose UTF-8 starts at `text[at]` and its length in bytes; nothing where no whole,
// shortest sequence of a character starts there.
std::optional<char32_t> CharacterAt(std::string_view text, size_t at, size_t& length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) return std::nullopt;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(at + k) & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// What a name may not hold: control characters, and the brackets of a label's markup.
bool Refused(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '<' || c == '>'; }

// A name as it may be shown, whatever another program wrote on the board: at most 20 characters,
// each byte that is not part of one, and each character it may not hold, a "?".
std::string Shown(const std::string& name) {
  std::string shown;
  size_t characters = 0;
  for (size_t at = 0, length = 1; at < name.size() && characters < kLongestName; at += length, ++characters) {
    const std::optional<char32_t> c = CharacterAt(name, at, length);
    if (!c) length = 1;
    if (!c || Refused(*c)) {
      shown += '?';
    } else {
      shown.append(name, at, length);
    }
  }
  return shown;
}

void Answer(const GameServices::Done& done, const LeaderboardBoard::Failure& failure) {
  MainThread::Post([done, failure] { done(!failure, failure.value_or("")); });
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m),
                static_cast<int>(d));
  return text;
}

}  // namespace

const std::string LeaderboardBoard::Periods::kAllTime = "all";

LeaderboardBoard::Periods LeaderboardBoard::Periods::Now() {
  const LocalDateTime now = Clock::LocalNow();
  const int64_t today = DaysFromCivil(now.year, now.month, now.day);
  const int sinceMonday = (now.dayOfWeek + 6) % 7;
  return {"day:" + CivilFromDays(today), "week:" + CivilFromDays(today - sinceMonday)};
}

const std::string& LeaderboardBoard::Periods::Of(TimeScope scope) const {
  switch (scope) {
    case TimeScope::Today:
      return day;
    case TimeScope::Week:
      return week;
    case TimeScope::AllTime:
      break;
  }
  return kAllTime;
}

std::string ServerAddress::Text() const { return "redis://" + host + ":" + std::to_string(port); }

std::optional<ServerAddress> ParseServerAddress(std::string_view text, std::string& error) {
  error =
      "the leaderboard's address must be redis://HOST:PORT (a host name or IPv4 address and a port "
      "from 1 to 65535), not \"" +
      std::string(text) + "\"";
  constexpr std::string_view kScheme = "redis://";
  if (!text.starts_with(kScheme)) return std::nullopt;
  const std::string_view rest = text.substr(kScheme.size());
  const size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 253) return std::nullopt;
  const std::string_view host = rest.substr(0, colon), port = rest.substr(colon + 1);
  for (const char c : host) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return std::nullopt;
  }
  if (host.front() == '.' || host.front() == '-' || host.back() == '-') return std::nullopt;
  int number = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (port.empty() || port.front() == '0' || ec != std::errc() || end != port.data() + port.size() ||
      number < 1 || number > 65535) {
    return std::nullopt;
  }
  error.clear();
  return ServerAddress{std::string(host), number};
}

bool IsValidPlayerName(std::string_view name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  size_t characters = 0;
  for (size_t at = 0, length = 0; at < name.size(); at += length, ++characters) {
    const std::optional<char32_t> c = CharacterAt(name, at, length);
    if (!c || Refused(*c) || characters == kLongestName) return false;
  }
  return true;
}

void GameServices::Open(const GameServicesSettings& settings) {
  Close();
  Services& s = S();
  s.player = settings.playerName.empty() ? LoginName() : settings.playerName;
  s.board = settings.server ? MakeSharedBoard(*settings.server) : MakeLocalBoard(settings.localBoardFile);
  s.boardName = s.board->Describe();
  s.worker = std::make_unique<Worker>();
}

void GameServices::Close() {
  Services& s = S();
  if (s.worker) s.worker->Finish(kClosingGrace, [board = s.board] { board->GiveUp(); });
  s.worker.reset();
  s.board.reset();
}

void GameServices::Flush() {
  if (S().worker) S().worker->Flush();
}

void GameServices::SignIn(Done done) {
  Ask([done](LeaderboardBoard& board) { Answer(done, board.SignIn()); }, [done] { done(false, kNotOpen); });
}

void GameServices::SignOut(Done done) {
  Ask(
      // The profile is the local player's own: signing out only ends the session.
      [done](LeaderboardBoard&) { Answer(done, std::nullopt); }, [done] { done(false, kNotOpen); });
}

std::string GameServices::LocalPlayerDescription() {
  const Services& s = S();
  if (!s.worker) return kNotOpen;
  return s.player + " on " + s.boardName;
}

void GameServices::ReportScore(const std::string& leaderboard, int64_t score, Done done) {
  Ask([done, leaderboard, score, player = S().player, periods = LeaderboardBoard::Periods::Now()](
          LeaderboardBoard& board) { Answer(done, board.Report(leaderboard, player, score, periods)); },
      [done] { done(false, kNotOpen); });
}

void GameServices::ShowLeaderboard(const std::string& leaderboard, TimeScope scope, ViewClosed onClosed) {
  const ViewPresenter& presenter = S().presenter;
  if (presenter && presenter(leaderboard, scope, onClosed)) return;
  Debug::Log("Leaderboard: there is no view to show " + leaderboard + " in");
  MainThread::Post([onClosed] { onClosed("no leaderboard view here"); });
}

void GameServices::LoadScores(const std::string& leaderboard, TimeScope scope, int count,
                              std::function<void(LeaderboardPage)> done) {
  Ask(
      [done, leaderboard, count, player = S().player,
       period = LeaderboardBoard::Periods::Now().Of(scope)](LeaderboardBoard& board) {
        LeaderboardPage page;
        page.error = board.Load(leaderboard, period, player, count, page);
        for (LeaderboardEntry& entry : page.top) entry.player = Shown(entry.player);
        MainThread::Post([done, page = std::move(page)]() mutable { done(std::move(page)); });
      },
      [done] {
        LeaderboardPage page;
        page.error = kNotOpen;
        done(std::move(page));
      });
}

void GameServices::SetViewPresenter(ViewPresenter presenter) { S().presenter = std::move(presenter); }
