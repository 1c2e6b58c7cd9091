/*
 * Keeps leaderboard scores in an SQLite file, one row for each board, period and player. A request
 * first makes sure of a connection, which opens and checks the file and sets a damaged one aside;
 * once open, the connection is kept for later requests. Reporting writes one score into three
 * periods in one transaction, and loading reads one period's ranking back. The connection and the
 * failure flag are shared without a lock, so requests must come one at a time.
 */
#include <sqlite3.h>

#include <memory>
#include <system_error>
#include <vector>

#include "platform/os/log.h"
#include "platform/services/leaderboard_board.h"
#include "platform/stores/damaged_file.h"
#include "platform/stores/save_sync.h"

namespace {

constexpr int kBusyTimeoutMs = 200;  // another copy of the game writing its score

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Extended codes carry the primary one in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The text is fetched before its length, since fetching may convert the value and change the byte
// count. The copy is needed because SQLite's pointer does not outlive the next step; a NULL column
// gives an empty string.
std::string Text(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go before the statement runs.
void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Each player's best in each period of each board, in a file of its own beside the preference store.
class LocalBoard : public LeaderboardBoard {
 public:
  explicit LocalBoard(std::filesystem::path file) : file_(std::move(file)) {}

  Failure SignIn() override { return Connected(); }

  Failure Report(const std::string& board, const std::string& player, int64_t score,
                 const Periods& periods) override {
    if (Failure failure = Connected()) return failure;
    // All three periods or none: a best that is kept for today is kept for the week too.
    if (Failure failure = Exec("BEGIN IMMEDIATE")) return failure;
    for (const std::string* period : {&Periods::kAllTime, &periods.day, &periods.week}) {
      // The upsert only ever raises a score. With bests of 500 for all time, 300 for the week and
      // 100 for today, a report of 400 leaves 500, 400 and 400.
      Statement stmt = Prepare(
          "INSERT INTO scores(board, period, player, score) VALUES(?1, ?2, ?3, ?4) "
          "ON CONFLICT(board, period, player) DO UPDATE SET score = max(score, excluded.score)");
      if (!stmt) break;
      Bind(stmt.get(), 1, board);
      Bind(stmt.get(), 2, *period);
      Bind(stmt.get(), 3, player);
      sqlite3_bind_int64(stmt.get(), 4, score);
      if (sqlite3_step(stmt.get()) != SQLITE_DONE) break;
      // The week must stay last in the list, as its turn commits. The test compares addresses, not
      // texts.
      if (period != &periods.week) continue;
      Failure failure = Exec("COMMIT");
      if (!failure) SaveSync::Committed();
      return failure;
    }
    // Read before the rollback, which would replace the connection's message with its own result.
    const std::string why = sqlite3_errmsg(db_.get());
    Exec("ROLLBACK");
    return "the local board cannot keep the score (" + why + ")";
  }

  Failure Load(const std::string& board, const std::string& period, const std::string& player, int count,
               LeaderboardPage& page) override {
    if (Failure failure = Connected()) return failure;
    // Ties share a rank and the next one skips: 900, 700, 700, 500 rank 1, 2, 2, 4. The player's
    // name only settles the order of rows within a tie.
    Statement top = Prepare(
        "SELECT player, score, rank() OVER (ORDER BY score DESC) FROM scores "
        "WHERE board = ?1 AND period = ?2 ORDER BY score DESC, player LIMIT ?3");
    // Counting the strictly higher scores and adding 1 gives the same ranks, so 700 above is 1 + 1
    // = 2. It finds the player's place even when it lies beyond the rows asked for.
    Statement own = Prepare(
        "SELECT score, (SELECT count(*) FROM scores o WHERE o.board = s.board AND o.period = s.period "
        "AND o.score > s.score) + 1 FROM scores s WHERE board = ?1 AND period = ?2 AND player = ?3");
    if (!top || !own) return ReadFailure();
    Bind(top.get(), 1, board);
    Bind(top.get(), 2, period);
    sqlite3_bind_int(top.get(), 3, count);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(top.get())) == SQLITE_ROW) {
      page.top.push_back(
          {sqlite3_column_int(top.get(), 2), Text(top.get(), 0), sqlite3_column_int64(top.get(), 1)});
    }
    // Rows read before a failure stay in the page, so the returned failure is what tells a broken
    // list from a short one.
    if (code != SQLITE_DONE) return ReadFailure();
    Bind(own.get(), 1, board);
    Bind(own.get(), 2, period);
    Bind(own.get(), 3, player);
    code = sqlite3_step(own.get());
    if (code == SQLITE_ROW) {
      page.own =
          LeaderboardEntry{sqlite3_column_int(own.get(), 1), player, sqlite3_column_int64(own.get(), 0)};
    } else if (code != SQLITE_DONE) {
      // Reached only on an error; a player with no score in the period ends in SQLITE_DONE and
      // leaves the page's own entry unset.
      return ReadFailure();
    }
    return std::nullopt;
  }

  std::string Describe() const override { return "the local board (" + file_.string() + ")"; }

 private:
  // Opens the file at the first request, and again after a request found it unopenable.
  Failure Connected() {
    if (db_) return std::nullopt;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    int code = Connect();
    if (IsDamage(code)) {
      // The damaged file is closed before it is moved. If it cannot be moved, the code still says
      // damage and the request fails below; if it can, one more attempt creates a new file.
      db_.reset();
      if (const auto aside = MoveDamagedFileAside(file_)) {
        code = Connect();
        if (code == SQLITE_OK) {
          Debug::Log("leaderboard: " + file_.string() + " was damaged; kept it as " + aside->string() +
                     " and starting a new board");
        }
      }
    }
    if (code == SQLITE_OK) return std::nullopt;
    // Without a connection, as after a failed move, only the code can give the reason. The text is
    // copied before the reset frees the connection that holds it.
    const std::string why = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    db_.reset();
    // Logged once per run of failures; the flag is cleared when an open succeeds.
    if (!failing_) Debug::Log("leaderboard: cannot open " + file_.string() + " (" + why + ")");
    failing_ = true;
    return "the local board cannot be opened (" + why + ")";
  }

  // Returns an SQLite code and leaves the connection in place even on failure, so that the caller
  // can read its message and then drop it.
  int Connect() {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the code
    // is looked at.
    db_.reset(raw);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Only a file that passed its check may be written, so a damaged one keeps its bytes.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Statement check = Prepare("PRAGMA quick_check");
    if (!check) return sqlite3_errcode(raw);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return code;
    // A sound file answers with the single row "ok"; other text describes a problem and becomes
    // the code that IsDamage recognises.
    if (Text(check.get(), 0) != "ok") return SQLITE_CORRUPT;
    // Ends the check's read before the setup statements run on the same connection.
    check.reset();
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    const std::string setup =
        std::string(SaveSync::JournalPragmas()) +
        "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, period TEXT NOT NULL, "
        "player TEXT NOT NULL, score INTEGER NOT NULL, PRIMARY KEY(board, period, player))";
    code = sqlite3_exec(raw, setup.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    if (failing_) Debug::Log("leaderboard: " + file_.string() + " opens again");
    failing_ = false;
    return SQLITE_OK;
  }

  // A statement that does not compile comes back null, with the reason left on the connection for
  // the caller.
  Statement Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_.get(), sql, -1, &stmt, nullptr);
    return Statement(stmt, sqlite3_finalize);
  }

  Failure Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
    return "the local board cannot keep the score (" + std::string(sqlite3_errmsg(db_.get())) + ")";
  }

  Failure ReadFailure() {
    return "the local board cannot be read (" + std::string(sqlite3_errmsg(db_.get())) + ")";
  }

  std::filesystem::path file_;
  // Between requests this is either null or a file that passed its check and has its table.
  Db db_{nullptr, sqlite3_close_v2};
  bool failing_ = false;  // a failure to open was logged and none has opened since
};

}  // namespace

// The file is not touched until the first request, so a bad path shows up there and not here.
std::unique_ptr<LeaderboardBoard> MakeLocalBoard(const std::filesystem::path& file) {
  return std::make_unique<LocalBoard>(file);
}
