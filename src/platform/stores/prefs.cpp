#include "platform/stores/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/loop.h"
#include "platform/os/log.h"
#include "platform/stores/damaged_file.h"
#include "platform/stores/save_sync.h"

namespace {

// Indexed alike: the kind names are what a player or a support script sees in the file.
using Value = std::variant<int, float, std::string>;
constexpr const char* kKindNames[] = {"int", "float", "text"};

// Long enough to ride out another process's short write, short enough that a locked file costs a
// frame at most; a longer lock is waited out by trying again later.
constexpr int kBusyTimeoutMs = 15;
constexpr std::chrono::milliseconds kRetryEvery{1000};

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

struct Store {
  std::map<std::string, Value, std::less<>> values;
  std::filesystem::path file;
  Db db{nullptr, sqlite3_close_v2};
  Statement upsert{nullptr, sqlite3_finalize};
  std::set<std::string, std::less<>> unsaved;  // in memory but not yet on disk
  bool failing = false;                        // a failed write was logged and none has succeeded since
  int batchDepth = 0;
  std::chrono::steady_clock::time_point nextTry;
};

Store& S() {
  static Store s;
  // Once the store is in use, the frames give what it could not write another try.
  static const FrameHook retry = FrameLoop::AddHook(FramePlace::AfterFrame, &PlayerPrefs::RetryUnsaved);
  return s;
}

// The saves' tests stop a batch at each of its writes, without aiming a kill by time:
// SUMFALL_TEST_DIE_AT_BATCH_WRITE=N ends the process as a kill would, with no cleanup at all, just
// after the Nth value of its first batch is written to the file. Counted from the batch's start, so
// that a batch whose values reached the file one by one is stopped halfway too.
struct DeathAtWrite {
  enum class Phase { BeforeFirstBatch, InFirstBatch, Over };
  int at = 0;  // never, unless set
  int written = 0;
  Phase phase = Phase::BeforeFirstBatch;
};

DeathAtWrite& Death() {
  static DeathAtWrite death = [] {
    DeathAtWrite armed;
    const char* text = std::getenv("SUMFALL_TEST_DIE_AT_BATCH_WRITE");
    if (!text) return armed;
    const char* end = text + std::strlen(text);
    int at = 0;
    const auto [stop, error] = std::from_chars(text, end, at);
    if (error == std::errc() && stop == end && at > 0) {
      armed.at = at;
      Debug::Log("prefs: SUMFALL_TEST_DIE_AT_BATCH_WRITE is set: the game ends at write " +
                 std::to_string(at) + " of its first batch");
    }
    return armed;
  }();
  return death;
}

struct OpenError {
  bool damaged;  // the file is not a store of ours, as opposed to one we cannot write
  std::string reason;
};

OpenError ErrorOf(sqlite3* db, int code) {
  const int primary = code & 0xff;
  return {primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT,
          sqlite3_errmsg(db)};
}

Statement Prepare(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  return Statement(stmt, sqlite3_finalize);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// Runs a statement to the end, collecting the first column of each row.
std::optional<OpenError> Rows(sqlite3* db, const char* sql, std::vector<std::string>& out) {
  int code = SQLITE_OK;
  Statement stmt = Prepare(db, sql, code);
  if (code != SQLITE_OK) return ErrorOf(db, code);
  while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) out.push_back(ColumnText(stmt.get(), 0));
  if (code != SQLITE_DONE) return ErrorOf(db, code);
  return std::nullopt;
}

// Only reads, so that a file we are about to move aside keeps its bytes.
std::optional<OpenError> CheckExisting(sqlite3* db) {
  std::vector<std::string> check;
  // The full check, which also compares every index with its table: the file is small.
  if (auto error = Rows(db, "PRAGMA integrity_check", check)) return error;
  if (check != std::vector<std::string>{"ok"}) {
    std::string first = check.empty() ? "no answer" : check.front();
    std::replace(first.begin(), first.end(), '\n', ' ');  // the log takes one line per event
    return OpenError{true, "failed its check: " + first};
  }
  std::vector<std::string> shape;
  const char* shapeSql =
      "SELECT name || ' ' || upper(type) || ' ' || pk FROM pragma_table_info('prefs') ORDER BY cid";
  if (auto error = Rows(db, shapeSql, shape)) return error;
  if (!shape.empty() && shape != std::vector<std::string>{"key TEXT 1", "kind TEXT 0", "value  0"}) {
    return OpenError{true, "its prefs table has another shape"};
  }
  return std::nullopt;
}

std::optional<Value> ValueOf(sqlite3_stmt* row) {
  const std::string kind = ColumnText(row, 1);
  const int type = sqlite3_column_type(row, 2);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    const sqlite3_int64 clamped =
        std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Kept as the nearest value the game can hold, so that a later write never makes it smaller.
    if (clamped != v) {
      Debug::Log("prefs: \"" + ColumnText(row, 0) + "\" holds " + std::to_string(v) + ", read as " +
                 std::to_string(clamped));
    }
    return Value(static_cast<int>(clamped));
  }
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    return Value(static_cast<float>(sqlite3_column_double(row, 2)));
  }
  // SQLite keeps a NaN as NULL; reading it back as NaN lets every float survive a restart.
  if (kind == "float" && type == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
  if (kind == "text" && type == SQLITE_TEXT) return Value(ColumnText(row, 2));
  return std::nullopt;
}

std::optional<OpenError> Load(sqlite3* db, const std::filesystem::path& file, Store& into) {
  int code = SQLITE_OK;
  Statement stmt = Prepare(db, "SELECT key, kind, value FROM prefs", code);
  if (code != SQLITE_OK) return ErrorOf(db, code);
  int skipped = 0;
  while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::optional<Value> value = ValueOf(stmt.get());
    if (value && sqlite3_column_type(stmt.get(), 0) != SQLITE_NULL) {
      into.values.insert_or_assign(ColumnText(stmt.get(), 0), std::move(*value));
    } else {
      ++skipped;
    }
  }
  if (code != SQLITE_DONE) return ErrorOf(db, code);
  // Hand-edited rows the game cannot read are left in the file but reported, so the editor finds out.
  if (skipped > 0) {
    Debug::Log("prefs: ignored " + std::to_string(skipped) + " rows of " + file.string() +
               " that are not an int, float or text value");
  }
  return std::nullopt;
}

std::optional<OpenError> Connect(const std::filesystem::path& file, Store& into) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw, sqlite3_close_v2);
  if (opened != SQLITE_OK) return OpenError{false, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)};
  if (sqlite3_db_readonly(db.get(), "main") != 0) return OpenError{false, "the file is read-only"};
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // Closing checkpoints the write-ahead log into the file, which would change a damaged file before it is
  // moved aside; only a file that passed its checks may be written.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (auto error = CheckExisting(db.get())) return error;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  const std::string setup = std::string(SaveSync::JournalPragmas()) +
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)";
  if (const int code = sqlite3_exec(db.get(), setup.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return ErrorOf(db.get(), code);
  }
  int code = SQLITE_OK;
  Statement upsert =
      Prepare(db.get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", code);
  if (code != SQLITE_OK) return ErrorOf(db.get(), code);
  if (auto error = Load(db.get(), file, into)) {
    into.values.clear();
    return error;
  }
  into.file = file;
  into.upsert = std::move(upsert);
  into.db = std::move(db);
  return std::nullopt;
}

PlayerPrefs::OpenResult InMemory(const std::filesystem::path& file, const std::string& why) {
  Debug::Log("prefs: cannot write " + file.string() + " (" + why + "); progress will not be kept");
  return PlayerPrefs::OpenResult::MemoryOnly;
}

int Save(Store& s, const std::string& key) {
  sqlite3_stmt* stmt = s.upsert.get();
  const Value& value = s.values.at(key);
  sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_text(stmt, 2, kKindNames[value.index()], -1, SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(stmt, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 3, *f);
  if (const std::string* t = std::get_if<std::string>(&value)) {
    sqlite3_bind_text64(stmt, 3, t->data(), t->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int code = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  DeathAtWrite& death = Death();
  if (code == SQLITE_DONE && death.phase == DeathAtWrite::Phase::InFirstBatch &&
      ++death.written == death.at) {
    std::raise(SIGKILL);
  }
  return code;
}

bool Exec(Store& s, const char* sql) {
  return sqlite3_exec(s.db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Everything unsaved in one transaction: all of it reaches the disk, or none of it and it stays unsaved.
void Commit(Store& s) {
  if (!s.db || s.unsaved.empty()) return;
  int code = SQLITE_OK;
  if (!Exec(s, "BEGIN IMMEDIATE")) {
    code = sqlite3_errcode(s.db.get());
  } else {
    for (const std::string& key : s.unsaved) {
      if ((code = Save(s, key)) != SQLITE_DONE) break;
      code = SQLITE_OK;
    }
    if (code == SQLITE_OK && !Exec(s, "COMMIT")) code = sqlite3_errcode(s.db.get());
    if (code != SQLITE_OK) Exec(s, "ROLLBACK");
  }
  if (code == SQLITE_OK) {
    SaveSync::Committed();
    if (s.failing)
      Debug::Log("prefs: saved the " + std::to_string(s.unsaved.size()) + " values that had waited");
    s.unsaved.clear();
    s.failing = false;
    return;
  }
  if (!s.failing) {
    Debug::Log("prefs: cannot save " + std::to_string(s.unsaved.size()) + " values to " + s.file.string() +
               " (" + sqlite3_errstr(code) + "); keeping them in memory and trying again");
  }
  s.failing = true;
  s.nextTry = std::chrono::steady_clock::now() + kRetryEvery;
}

void Set(std::string_view key, Value value) {
  Store& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    it = s.values.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  if (!s.db) return;
  s.unsaved.insert(it->first);
  // While writes fail, a change waits for the next try instead of stalling the frame on the lock.
  if (s.batchDepth == 0 && !s.failing) Commit(s);
}

template <class T>
const T* Find(std::string_view key) {
  const auto& values = S().values;
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

PlayerPrefs::OpenResult PlayerPrefs::Open(const std::filesystem::path& file) {
  Close();
  Death();  // read before the first batch, and logged at start so that a stray setting is seen
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return InMemory(file, "cannot make its folder: " + ec.message());
  std::optional<OpenError> error = Connect(file, S());
  if (!error) return OpenResult::Opened;
  if (!error->damaged) return InMemory(file, error->reason);
  const std::optional<std::filesystem::path> aside = MoveDamagedFileAside(file);
  if (!aside) return InMemory(file, "it is damaged and cannot be moved aside");
  if (std::optional<OpenError> again = Connect(file, S())) {
    return InMemory(file, "it was damaged and moved to " + aside->string() + ", then " + again->reason);
  }
  Debug::Log("prefs: " + file.string() + " was damaged (" + error->reason + "); kept it as " +
             aside->string() + " and starting from defaults");
  return OpenResult::MovedAside;
}

void PlayerPrefs::OpenInMemory() { Close(); }

void PlayerPrefs::Close() {
  Store& s = S();
  Commit(s);
  if (!s.unsaved.empty())
    Debug::Log("prefs: " + std::to_string(s.unsaved.size()) + " values not saved to " + s.file.string());
  s.upsert.reset();  // a statement must go before its connection
  s.db.reset();
  s = Store{};
}

PlayerPrefs::Batch::Batch() {
  DeathAtWrite& death = Death();
  if (++S().batchDepth == 1 && death.phase == DeathAtWrite::Phase::BeforeFirstBatch) {
    death.phase = DeathAtWrite::Phase::InFirstBatch;
  }
}

PlayerPrefs::Batch::~Batch() {
  Store& s = S();
  if (--s.batchDepth > 0) return;
  if (!s.failing) Commit(s);
  if (Death().phase == DeathAtWrite::Phase::InFirstBatch) Death().phase = DeathAtWrite::Phase::Over;
}

void PlayerPrefs::RetryUnsaved() {
  Store& s = S();
  if (s.failing && s.batchDepth == 0 && std::chrono::steady_clock::now() >= s.nextTry) Commit(s);
}

int PlayerPrefs::unsavedCount() { return static_cast<int>(S().unsaved.size()); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return S().values.contains(key); }
