/*
 * Keeps reminders in an SQLite database, one row per reminder with its extra key and value pairs
 * in a child table. Opening checks the database before creating the tables, and sets a damaged
 * file aside to start afresh. Changes to reminders run in a transaction that takes the write lock
 * first, so processes sharing the file take turns, and a failure is logged and rolled back.
 * Claiming moves due rows on or deletes them; putting back works out the same move again from the
 * claim time and undoes it.
 */
#include "platform/services/reminder_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <utility>

#include "platform/os/log.h"
#include "platform/services/reminder_times.h"
#include "platform/stores/damaged_file.h"

namespace {

// Runs at each open, hence IF NOT EXISTS. AUTOINCREMENT never reuses an id, so PutBack cannot
// mistake a newer reminder for the one it holds. UNIQUE still lets many rows have a NULL identity.
// The cascade that clears extra works only with foreign_keys on, which SQLite keeps per
// connection.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"
    "CREATE TABLE IF NOT EXISTS reminders("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  identity TEXT UNIQUE,"
    "  first_local INTEGER NOT NULL,"  // the first fire time on the wall clock, as if it were UTC
    "  repeat TEXT NOT NULL,"
    "  occurrence INTEGER NOT NULL,"  // which repeat fires next; 0 for the first time
    "  next_utc INTEGER NOT NULL,"
    "  kinds INTEGER NOT NULL,"
    "  title TEXT, body TEXT, ticker TEXT, large_icon TEXT, has_action INTEGER,"
    "  action_text TEXT, sound TEXT);"
    "CREATE INDEX IF NOT EXISTS reminders_due ON reminders(next_utc);"
    "CREATE TABLE IF NOT EXISTS extra("
    "  reminder INTEGER NOT NULL REFERENCES reminders(id) ON DELETE CASCADE,"
    "  key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(reminder, key))";

// The order is shared: Insert binds these as ?1 to ?14 and FromRow reads them as columns 0 to 13,
// so a change here must be made in both.
constexpr const char* kColumns =
    "id, identity, first_local, repeat, occurrence, next_utc, kinds, title, body, ticker, large_icon, "
    "has_action, action_text, sound";

// Owns one prepared statement. If preparing fails, stmt stays null and SQLite answers binds and
// steps on it with an error code, which is why callers may bind first and test afterwards.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt != nullptr; }

  void Bind(int at, int64_t v) { sqlite3_bind_int64(stmt, at, v); }
  void Bind(int at, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be gone before the
    // statement is stepped.
    sqlite3_bind_text64(stmt, at, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  void Bind(int at, const std::optional<std::string>& v) {
    if (v) {
      Bind(at, *v);
    } else {
      sqlite3_bind_null(stmt, at);
    }
  }
  std::string Text(int column) const {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. NULL reads as an empty string.
    const unsigned char* t = sqlite3_column_text(stmt, column);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
             : std::string();
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
};

// The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT. Busy or unopenable files do not count, so they are never moved aside.
bool Damaged(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Opens and checks the file; the SQLite code of the first failure, SQLITE_OK when it is usable.
int Connect(const std::filesystem::path& file, int busyTimeoutMs, sqlite3*& db) {
  const std::string name = file.empty() ? ":memory:" : file.string();
  int code = sqlite3_open_v2(name.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // SQLite usually hands back a handle even when opening fails, so the caller closes db whatever
  // code is returned.
  if (code != SQLITE_OK) return code;
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // A damaged file must keep its bytes until it has been moved aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  {
    // The block finalizes this statement before the schema runs; SQLite refuses to switch to WAL
    // while another statement is still active.
    Statement check(db, "PRAGMA quick_check");
    if (!check) return sqlite3_errcode(db);
    code = sqlite3_step(check.stmt);
    // quick_check reports damage as rows of text, not as an error code, so anything but "ok" is
    // turned into one that Damaged recognises.
    if (code == SQLITE_ROW && check.Text(0) != "ok") return SQLITE_CORRUPT;
    if (code != SQLITE_ROW) return code;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
}

// Leaves extraData empty; Select fills it from the other table.
ScheduledReminder FromRow(const Statement& row) {
  ScheduledReminder s;
  s.id = row.Int(0);
  if (sqlite3_column_type(row.stmt, 1) != SQLITE_NULL) s.identity = row.Text(1);
  Reminder& r = s.reminder;
  r.fireTime = FromWallSeconds(row.Int(2));
  // An unknown repeat name is read as a reminder that does not repeat.
  r.repeat = RepeatFromName(row.Text(3)).value_or(RepeatInterval::None);
  s.occurrence = row.Int(4);
  s.nextFireUtc = row.Int(5);
  s.kinds = static_cast<unsigned>(row.Int(6));
  r.title = row.Text(7);
  r.body = row.Text(8);
  r.ticker = row.Text(9);
  r.largeIcon = row.Text(10);
  r.hasAction = row.Int(11) != 0;
  r.actionText = row.Text(12);
  r.sound = row.Text(13);
  return s;
}

}  // namespace

std::unique_ptr<ReminderStore> ReminderStore::Open(const std::filesystem::path& file, int busyTimeoutMs) {
  std::error_code ec;
  // An error here is ignored because opening the file then fails and is reported below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  sqlite3* db = nullptr;
  int code = Connect(file, busyTimeoutMs, db);
  if (code != SQLITE_OK && Damaged(code) && !file.empty()) {
    // Copied before the close, since the message belongs to the connection.
    const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    db = nullptr;
    // If the file cannot be moved, code keeps the damage and db stays null, so the failure branch
    // below reports it with the code's general text.
    if (const auto aside = MoveDamagedFileAside(file)) {
      Debug::Log("reminders: " + file.string() + " was damaged (" + reason + "); kept it as " +
                 aside->string() + " and starting with no reminders");
      code = Connect(file, busyTimeoutMs, db);
    }
  }
  if (code != SQLITE_OK) {
    Debug::Log("reminders: cannot use " + file.string() + " (" +
               (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + "); reminders will not be kept");
    sqlite3_close_v2(db);
    return nullptr;
  }
  return std::unique_ptr<ReminderStore>(new ReminderStore(db, file));
}

ReminderStore::~ReminderStore() { sqlite3_close_v2(db_); }

bool ReminderStore::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads SQLite's message before the ROLLBACK, which would overwrite it. When BEGIN itself failed
// there is nothing to roll back and that error is ignored.
void ReminderStore::LogFailure(const std::string& what) {
  Debug::Log("reminders: cannot " + what + " in " + (file_.empty() ? "memory" : file_.string()) + " (" +
             sqlite3_errmsg(db_) + ")");
  Exec("ROLLBACK");
}

// The delete and the insert commit together, so a failure leaves the earlier reminder under this
// identity in place. A replacement gets a new id.
int64_t ReminderStore::Add(const Reminder& r, const std::optional<std::string>& identity, unsigned kinds,
                           int64_t nextFireUtc) {
  if (!Exec("BEGIN IMMEDIATE")) {
    LogFailure("schedule a reminder");
    return 0;
  }
  if (identity) {
    Statement drop(db_, "DELETE FROM reminders WHERE identity = ?1");
    drop.Bind(1, identity);
    if (!drop || sqlite3_step(drop.stmt) != SQLITE_DONE) {
      LogFailure("replace the reminder " + *identity);
      return 0;
    }
  }
  const int64_t id = Insert(0, r, identity, kinds, 0, nextFireUtc);
  if (id == 0) {
    LogFailure("schedule a reminder");
    return 0;
  }
  if (!Exec("COMMIT")) {
    LogFailure("schedule a reminder");
    return 0;
  }
  return id;
}

// Needs an open transaction: a failure among the extras returns 0 with the row already written,
// and the caller's rollback removes it. An id of 0 asks for a new one.
int64_t ReminderStore::Insert(int64_t id, const Reminder& r, const std::optional<std::string>& identity,
                              unsigned kinds, int64_t occurrence, int64_t nextFireUtc) {
  Statement insert(db_, std::string("INSERT INTO reminders(") + kColumns +
                            ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  if (!insert) return 0;
  // Left unbound, ?1 is NULL and SQLite picks the id.
  if (id != 0) insert.Bind(1, id);
  insert.Bind(2, identity);
  insert.Bind(3, WallSeconds(r.fireTime));
  insert.Bind(4, std::string(RepeatName(r.repeat)));
  insert.Bind(5, occurrence);
  insert.Bind(6, nextFireUtc);
  insert.Bind(7, static_cast<int64_t>(kinds));
  insert.Bind(8, r.title);
  insert.Bind(9, r.body);
  insert.Bind(10, r.ticker);
  insert.Bind(11, r.largeIcon);
  insert.Bind(12, static_cast<int64_t>(r.hasAction));
  insert.Bind(13, r.actionText);
  insert.Bind(14, r.sound);
  if (sqlite3_step(insert.stmt) != SQLITE_DONE) return 0;
  // Read before the extras go in, as each of those inserts changes the last rowid.
  const int64_t inserted = sqlite3_last_insert_rowid(db_);
  for (const auto& [key, value] : r.extraData) {
    Statement extra(db_, "INSERT INTO extra(reminder, key, value) VALUES(?1, ?2, ?3)");
    extra.Bind(1, inserted);
    extra.Bind(2, key);
    extra.Bind(3, value);
    if (!extra || sqlite3_step(extra.stmt) != SQLITE_DONE) return 0;
  }
  return inserted;
}

void ReminderStore::RemoveAll() {
  if (!Exec("BEGIN IMMEDIATE; DELETE FROM reminders; COMMIT")) LogFailure("cancel the reminders");
}

// The where text goes into the SQL as it stands and must use ?1 for value.
std::vector<ScheduledReminder> ReminderStore::Select(const char* where, int64_t value) {
  std::vector<ScheduledReminder> out;
  Statement rows(db_,
                 std::string("SELECT ") + kColumns + " FROM reminders " + where + " ORDER BY next_utc, id");
  if (!rows) return out;
  rows.Bind(1, value);
  while (sqlite3_step(rows.stmt) == SQLITE_ROW) out.push_back(FromRow(rows));
  for (ScheduledReminder& s : out) {
    Statement extra(db_, "SELECT key, value FROM extra WHERE reminder = ?1");
    extra.Bind(1, s.id);
    while (sqlite3_step(extra.stmt) == SQLITE_ROW) s.reminder.extraData[extra.Text(0)] = extra.Text(1);
  }
  return out;
}

std::vector<ScheduledReminder> ReminderStore::All() {
  // Every 64-bit time passes this limit, so the clause selects all rows.
  return Select("WHERE next_utc <= ?1", std::numeric_limits<int64_t>::max());
}

// A daily reminder at occurrence 0 on Monday 09:00, claimed on Wednesday 10:00, is returned once
// and its row moves to occurrence 3, Thursday. The returned copy keeps occurrence 0 and its old
// time, which PutBack needs. On failure nothing is returned, as the rollback leaves the rows due.
std::vector<ScheduledReminder> ReminderStore::ClaimDue(int64_t nowUtc) {
  if (!Exec("BEGIN IMMEDIATE")) {
    LogFailure("take the due reminders");
    return {};
  }
  std::vector<ScheduledReminder> due = Select("WHERE next_utc <= ?1", nowUtc);
  for (const ScheduledReminder& s : due) {
    const std::optional<int64_t> next =
        NextOccurrenceAfter(s.reminder.fireTime, s.reminder.repeat, s.occurrence, nowUtc);
    Statement step(db_, next ? "UPDATE reminders SET occurrence = ?2, next_utc = ?3 WHERE id = ?1"
                             : "DELETE FROM reminders WHERE id = ?1");
    step.Bind(1, s.id);
    if (next) {
      step.Bind(2, *next);
      step.Bind(3, OccurrenceUtc(s.reminder.fireTime, s.reminder.repeat, *next));
    }
    if (!step || sqlite3_step(step.stmt) != SQLITE_DONE) {
      LogFailure("take the due reminders");
      return {};
    }
  }
  if (!Exec("COMMIT")) {
    LogFailure("take the due reminders");
    return {};
  }
  return due;
}

// claimedAtUtc must be the time given to ClaimDue, or movedTo will not match the row. In the daily
// example it comes out as 3 again, and the row goes from 3 back to 0.
void ReminderStore::PutBack(const std::vector<ScheduledReminder>& claimed, int64_t claimedAtUtc) {
  if (!Exec("BEGIN IMMEDIATE")) {
    LogFailure("keep the reminders that were not shown");
    return;
  }
  for (const ScheduledReminder& s : claimed) {
    const std::optional<int64_t> movedTo =
        NextOccurrenceAfter(s.reminder.fireTime, s.reminder.repeat, s.occurrence, claimedAtUtc);
    bool kept = true;
    if (movedTo) {
      // Only from where the claim moved it: a later time another copy has shown since stays shown.
      Statement back(db_,
                     "UPDATE reminders SET occurrence = ?2, next_utc = ?3 WHERE id = ?1 AND occurrence = ?4");
      back.Bind(1, s.id);
      back.Bind(2, s.occurrence);
      back.Bind(3, s.nextFireUtc);
      back.Bind(4, *movedTo);
      // An update that matches no row also ends in SQLITE_DONE, so a reminder cancelled or moved
      // on since counts as settled.
      kept = back && sqlite3_step(back.stmt) == SQLITE_DONE;
    } else {
      // One scheduled again under the same identity meanwhile replaces it, as it would have anyway.
      Statement taken(db_, "SELECT 1 FROM reminders WHERE id = ?1 OR identity = ?2");
      taken.Bind(1, s.id);
      // A missing identity binds NULL, which equals nothing, so only the id can match.
      taken.Bind(2, s.identity);
      const int step = taken ? sqlite3_step(taken.stmt) : SQLITE_ERROR;
      // A row found means nothing is left to do. Otherwise the claim's deleted row is inserted
      // again under its old id, extras included.
      kept = step == SQLITE_ROW || (step == SQLITE_DONE && Insert(s.id, s.reminder, s.identity, s.kinds,
                                                                  s.occurrence, s.nextFireUtc) == s.id);
    }
    if (!kept) {
      LogFailure("keep the reminders that were not shown");
      return;
    }
  }
  if (!Exec("COMMIT")) LogFailure("keep the reminders that were not shown");
}
