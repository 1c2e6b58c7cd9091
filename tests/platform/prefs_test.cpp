/*
 * Checks the preference store from both sides: through its static calls, as the game uses it, and
 * through a second SQLite connection that reads the rows or holds locks against it. Tests open a
 * file in a folder of their own, write, then close and reopen to tell what reached the file from
 * what was only in memory. Others damage the file, block its folder, fill the disk or kill a
 * writing process. The store and the captured log are process-wide, so tests drain the log before
 * the step whose lines they count.
 */
#include "platform/stores/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Prefs = PlayerPrefs;

// A second connection to the store's file, as a player's sqlite3 shell or a support script would have.
class Sql {
 public:
  explicit Sql(const fs::path& file) {
    // SQLite usually hands back a handle even when opening fails; it carries the error message and
    // still has to be closed, which the destructor does in either case.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
  }
  ~Sql() { sqlite3_close_v2(db_); }
  Sql(const Sql&) = delete;
  Sql& operator=(const Sql&) = delete;

  void Exec(const char* sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db_);
  }

  // Each row as its columns joined by '|', the way the sqlite3 shell prints them.
  std::vector<std::string> Rows(const char* sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return rows;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        // A NULL column gives a null pointer and is shown as empty text, so NULL and '' look alike
        // in a row.
        const unsigned char* text = sqlite3_column_text(stmt, c);
        row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A missing file gives a marker text instead of an exception, so a comparison fails with something
// readable. An empty file gives an empty string.
std::string Bytes(const fs::path& file) {
  std::error_code missing;
  const std::uintmax_t size = fs::file_size(file, missing);
  if (missing) return "<no such file>";
  std::string bytes(size, '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<fs::path> DamagedCopies(const fs::path& file) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // A moved database may bring its "-wal" and "-shm" companions along; leaving them out makes
    // one incident count as one copy.
    if (name.starts_with(file.filename().string() + ".damaged-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Comparing bits tells -0.0f from 0.0f, which == would not. Any NaN matches any other, whatever
// its bits, because NaN never equals itself.
bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test its own folder, even when several run at
    // once.
    root_ = fs::path(testing::TempDir()) / ("sumfall-prefs-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    Debug::StartCapture();
  }
  void TearDown() override {
    // The store lets go of its file before the folder is deleted.
    Prefs::Close();
    fs::remove_all(root_);
  }

  // A store file in a folder that does not exist yet, so every Open also has to make it.
  fs::path FreshFile(const std::string& name) const { return root_ / name / "saves" / "prefs.sqlite3"; }

  fs::path root_;
};

TEST_F(PrefsTest, ReadsTheKindItWasWrittenWithAndNeverWritesDefaultsBack) {
  // These defaults differ from every value the cases store, so a getter that falls back cannot be
  // mistaken for one that found something.
  constexpr int kInt = -7;
  constexpr float kFloat = -7.5f;
  const std::string kText = "default";
  struct Case {
    const char* what;
    std::function<void()> write;    // what the game stores under "k"
    std::vector<std::string> rows;  // the file's rows as kind|typeof(value)|value
    int asInt;
    float asFloat;
    std::string asText;
  };
  // A key holds one kind at a time: after an int 1 and then the text "x", one text row is left and
  // GetInt gives its default of -7 again. A number is not converted either, so the float 0.25 is
  // absent to GetInt.
  const Case cases[] = {
      {"nothing", [] {}, {}, kInt, kFloat, kText},
      {"an int", [] { Prefs::SetInt("k", 42); }, {"int|integer|42"}, 42, kFloat, kText},
      {"a float", [] { Prefs::SetFloat("k", 0.25f); }, {"float|real|0.25"}, kInt, 0.25f, kText},
      {"a text", [] { Prefs::SetString("k", "héllo"); }, {"text|text|héllo"}, kInt, kFloat, "héllo"},
      {"an int then a text",
       [] {
         Prefs::SetInt("k", 1);
         Prefs::SetString("k", "x");
       },
       {"text|text|x"},
       kInt,
       kFloat,
       "x"},
      {"a text then a float",
       [] {
         Prefs::SetString("k", "x");
         Prefs::SetFloat("k", 2.5f);
       },
       {"float|real|2.5"},
       kInt,
       2.5f,
       kText},
      {"a float then an int",
       [] {
         Prefs::SetFloat("k", 2.5f);
         Prefs::SetInt("k", 3);
       },
       {"int|integer|3"},
       3,
       kFloat,
       kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = FreshFile(c.what);
    ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
    c.write();
    // The first pass reads the store that wrote the value, the second one that loaded it from the
    // file. Each pass ends by reopening, so the next case's Open replaces a store that is still
    // open.
    for (const char* stage : {"as written", "after a reopen"}) {
      SCOPED_TRACE(stage);
      EXPECT_EQ(Prefs::HasKey("k"), !c.rows.empty());
      EXPECT_EQ(Prefs::GetInt("k", kInt), c.asInt);
      EXPECT_EQ(Prefs::GetFloat("k", kFloat), c.asFloat);
      EXPECT_EQ(Prefs::GetString("k", kText), c.asText);
      EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
      EXPECT_FALSE(Prefs::HasKey("missing"));
      // The rows are read after the getters have been called with defaults, so a default written
      // back, or a row for "missing", would show here.
      EXPECT_EQ(Sql(file).Rows("SELECT kind, typeof(value), value FROM prefs"), c.rows);
      Prefs::Close();
      ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
    }
  }
  EXPECT_TRUE(Debug::TakeCaptured().empty());
}

TEST_F(PrefsTest, ExtremeValuesSurviveAReopen) {
  const int ints[] = {INT_MIN, -1, 0, INT_MAX};
  // A float widens to SQLite's 8-byte real without loss, so even 0.1f has to come back with the
  // same bits.
  const float floats[] = {-0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          0.1f};
  // The explicit length of 10 keeps the text past its NUL; built from the bare literal it would
  // end at "nul". The three-byte key below needs its length for the same reason.
  const std::string texts[] = {"", "ünïcödé ✓ 日本", "it's \"quoted\"'); DROP TABLE prefs; --",
                               std::string(100000, 'x'), std::string("nul\0inside", 10)};
  const std::string oddKeys[] = {"", "key with 'quote'", "ключ", "a.b/c", std::string("k\0k", 3)};
  const fs::path file = FreshFile("store");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  // The prefixes "i" and "f" keep the numbered keys apart from each other and from the odd keys,
  // so no write replaces another.
  for (std::size_t i = 0; i < std::size(ints); ++i) Prefs::SetInt("i" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < std::size(texts); ++i) Prefs::SetString(oddKeys[i], texts[i]);
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  for (std::size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i), 9), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float got = Prefs::GetFloat("f" + std::to_string(i), 9);
    EXPECT_TRUE(SameFloat(got, floats[i])) << "stored " << floats[i] << ", read " << got;
  }
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(Prefs::GetString(oddKeys[i], "?"), texts[i]) << "key #" << i;
  }
  // 4 ints, 6 floats and 5 texts make 15 rows; fewer would mean that two keys were taken for one,
  // such as keys cut at a NUL.
  EXPECT_EQ(Sql(file).Rows("SELECT count(*) FROM prefs"),
            std::vector<std::string>{std::to_string(std::size(ints) + std::size(floats) + std::size(texts))});
}

TEST_F(PrefsTest, FileIsOnePlainTableThatScriptsCanReadAndWrite) {
  const fs::path file = FreshFile("ours");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::SetInt("lives", 3);
  Prefs::SetFloat("volume", 0.5f);
  Prefs::SetString("name", "Ada");
  {
    Sql sql(file);
    // SQLite makes an index of its own for the text primary key; the filter leaves it out.
    EXPECT_EQ(sql.Rows("SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_autoindex%'"),
              std::vector<std::string>{"table|prefs"});
    // The value column has no declared type, so SQLite keeps integers, reals and texts as they are
    // given instead of converting them.
    EXPECT_EQ(sql.Rows("SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid"),
              (std::vector<std::string>{"key|TEXT|1", "kind|TEXT|0", "value||0"}));
    EXPECT_EQ(sql.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(sql.Rows("SELECT key, kind, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"lives|int|3", "name|text|Ada", "volume|float|0.5"}));
  }
  Prefs::Close();

  // A support script's hand edit: good rows are read, rows the game cannot read are skipped and reported.
  const fs::path edited = FreshFile("edited");
  // SQLite creates a missing file but not a missing folder, and here the store has not made it
  // yet.
  fs::create_directories(edited.parent_path());
  // The row "volume" holds the integer 1 under the kind float, which is close enough to be read as
  // 1.0. The number in "big" is 2 to the power 32, which would become 0 if it were cut to 32 bits.
  Sql(edited).Exec(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
      "INSERT INTO prefs VALUES ('lives', 'int', 9), ('volume', 'float', 1), ('name', 'text', 'Bo'),"
      "  ('big', 'int', 4294967296), ('word', 'int', 'abc'), ('flag', 'bool', 1), ('blob', 'text', x'00ff')");
  Debug::TakeCaptured();
  ASSERT_EQ(Prefs::Open(edited), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("lives"), 9);
  EXPECT_EQ(Prefs::GetFloat("volume"), 1.0f);
  EXPECT_EQ(Prefs::GetString("name"), "Bo");
  // Beyond what the game holds: the nearest value it can hold, so a smaller one never replaces it.
  EXPECT_EQ(Prefs::GetInt("big"), std::numeric_limits<int>::max());
  // One holds text under int, one has an unknown kind and one holds a blob under text: the 3 rows
  // that the second log line counts.
  for (const char* skipped : {"word", "flag", "blob"}) EXPECT_FALSE(Prefs::HasKey(skipped)) << skipped;
  const std::vector<std::string> log = Debug::TakeCaptured();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("\"big\" holds 4294967296, read as 2147483647"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find(edited.string()), std::string::npos) << log[1];
  EXPECT_NE(log[1].find("3 rows"), std::string::npos) << log[1];
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsClean) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& file) {
         std::string junk;
         // Since 131 is odd, each run of 256 steps passes through every byte value once, and the
         // junk is the same in every run.
         for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
         WriteBytes(file, junk);
       }},
      {"a database with another prefs table",
       [](const fs::path& file) {
         // SQLite itself finds nothing wrong with this file; only its columns show that it is not
         // a store.
         Sql(file).Exec("CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES ('Ada', 10)");
       }},
      {"a truncated store",
       [](const fs::path& file) {
         ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
         // About 100,000 bytes of text spread over many pages, so cutting the file in half takes
         // away pages that the rest still refers to.
         for (int i = 0; i < 200; ++i) Prefs::SetString("key" + std::to_string(i), std::string(500, 'v'));
         Prefs::Close();
         fs::resize_file(file, fs::file_size(file) / 2);
       }},
      // Reading every row never touches the key index, so only a check of the whole file finds this.
      {"a store with a broken key index",
       [](const fs::path& file) {
         ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
         for (int i = 0; i < 50; ++i) Prefs::SetInt("key" + std::to_string(i), i);
         Prefs::Close();
         // The one row reads like "3|4096". std::stol stops at the bar, which gives the page, and
         // the text after the bar gives the size.
         const std::vector<std::string> where = Sql(file).Rows(
             "SELECT rootpage, page_size FROM sqlite_schema, pragma_page_size WHERE name = "
             "'sqlite_autoindex_prefs_1'");
         ASSERT_EQ(where.size(), 1u);
         const long page = std::stol(where[0]);
         const long size = std::stol(where[0].substr(where[0].find('|') + 1));
         // Opening for both reading and writing keeps the rest of the file; writing alone would
         // empty it first.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         // SQLite numbers pages from 1, so page 3 of 4096 bytes starts at byte 8192.
         f.seekp((page - 1) * size);
         f << std::string(static_cast<std::size_t>(size), '\x5a');
       }},
      // The quick check reads every page but does not hold an index against its rows.
      {"an index that disagrees with its rows",
       [](const fs::path& file) {
         // The index is built over kind, then its definition is changed to value without
         // rebuilding it. Its entries still hold 'int' and 'text' where the rows have 3 and 'Ada',
         // though every page is well formed.
         Sql(file).Exec(
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
             "INSERT INTO prefs VALUES ('lives', 'int', 3), ('name', 'text', 'Ada');"
             "CREATE INDEX by_kind ON prefs(kind); PRAGMA writable_schema = ON;"
             "UPDATE sqlite_schema SET sql = 'CREATE INDEX by_kind ON prefs(value)' WHERE name = 'by_kind'");
       }},
      // The log holds the damaged file's latest writes, so it is part of what has to be kept untouched.
      {"garbage beside a leftover write-ahead log",
       [](const fs::path& file) {
         ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
         for (int i = 0; i < 200; ++i) Prefs::SetString("key" + std::to_string(i), std::string(500, 'v'));
         Prefs::Close();
         ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
         Prefs::SetInt("key0", 1);
         // The log has to be copied while the store is open, because SQLite folds it into the
         // database and deletes it when the last connection closes.
         const std::string wal = Bytes(file.string() + "-wal");
         Prefs::Close();
         WriteBytes(file, std::string(fs::file_size(file), '\x5a'));
         WriteBytes(file.string() + "-wal", wal);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = FreshFile(c.what);
    fs::create_directories(file.parent_path());
    c.damage(file);
    const fs::path wal = file.string() + "-wal";
    // The bytes are taken after the damage and before the store opens the file, so they are
    // exactly what has to turn up in the copy.
    const std::string before = Bytes(file);
    const std::string walBefore = fs::exists(wal) ? Bytes(wal) : "";
    Debug::TakeCaptured();

    ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::MovedAside);
    const std::vector<std::string> log = Debug::TakeCaptured();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find('\n'), std::string::npos) << log[0];
    const std::vector<fs::path> aside = DamagedCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of raw bytes.
    EXPECT_TRUE(Bytes(aside[0]) == before) << "the damaged bytes were not kept as they were";
    if (!walBefore.empty()) {
      EXPECT_TRUE(Bytes(aside[0].string() + "-wal") == walBefore) << "nor was its log";
    }
    // Several of the damaged stores held "key0"; nothing of them may be carried into the new one.
    EXPECT_FALSE(Prefs::HasKey("key0"));

    Prefs::SetInt("fresh", 1);
    Prefs::Close();
    // The replacement has to be an ordinary store: it opens without a log line and without a
    // second copy being set aside.
    ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    EXPECT_EQ(DamagedCopies(file).size(), 1u);
    EXPECT_TRUE(Debug::TakeCaptured().empty());
  }
}

TEST_F(PrefsTest, UnwritableFolderRunsInMemory) {
  // A regular file in place of a folder stops every user, root included, which taking away write
  // permission would not.
  const fs::path blocker = root_ / "blocker";
  WriteBytes(blocker, "a regular file");
  struct Case {
    const char* what;
    fs::path file;
  };
  const Case cases[] = {
      {"the folder is a regular file", blocker / "prefs.sqlite3"},
      {"the folder is under a regular file", blocker / "saves" / "prefs.sqlite3"},
      {"the file is a folder", root_ / "folder"},
  };
  fs::create_directories(root_ / "folder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Debug::TakeCaptured();
    // The store is not closed between cases, so each Open also has to replace the memory store of
    // the case before.
    ASSERT_EQ(Prefs::Open(c.file), Prefs::OpenResult::MemoryOnly);
    const std::vector<std::string> log = Debug::TakeCaptured();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.file.string()), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("will not be kept"), std::string::npos) << log[0];
    Prefs::SetInt("lives", 4);
    EXPECT_EQ(Prefs::GetInt("lives"), 4);
    EXPECT_TRUE(Debug::TakeCaptured().empty());
  }
  // The attempts must leave what stood in the way as it was: the file unchanged and the folder
  // without stray files.
  EXPECT_EQ(Bytes(blocker), "a regular file");
  EXPECT_TRUE(fs::is_empty(root_ / "folder"));
}

// Another process holds the write lock, as a stuck script would.
TEST_F(PrefsTest, FailedWritesWaitInMemoryWithoutStallingAndAreSavedOnceTheFileTakesWritesAgain) {
  const fs::path file = FreshFile("store");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::SetInt("a", 1);
  Sql other(file);
  // IMMEDIATE takes the write lock at once instead of at the first write, so the store is shut out
  // though this connection changes nothing.
  other.Exec("BEGIN IMMEDIATE");
  // This write is the first to meet the lock. The clock starts after it, so only the writes that
  // follow the failure are timed.
  Prefs::SetInt("a", 2);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) Prefs::SetInt("counter", i);  // a run's worth of changes
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
      << "changes wait for the next try instead of each waiting on the lock";
  Prefs::SetString("b", "two");
  EXPECT_EQ(Prefs::GetInt("a"), 2);
  // Keys are counted, not writes: "a", "counter" and "b" make 3, though "counter" was set a
  // hundred times.
  EXPECT_EQ(Prefs::unsavedCount(), 3);
  std::vector<std::string> log = Debug::TakeCaptured();
  ASSERT_EQ(log.size(), 1u) << "one line per outage, not per write";
  EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];

  other.Exec("ROLLBACK");
  Prefs::RetryUnsaved();
  EXPECT_EQ(Prefs::unsavedCount(), 3) << "not before the next try is due";
  // The pause has to be longer than the store's wait between tries; if that wait is ever raised,
  // this has to grow with it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Prefs::RetryUnsaved();
  EXPECT_EQ(Prefs::unsavedCount(), 0);
  log = Debug::TakeCaptured();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("saved the 3 values that had waited"), std::string::npos) << log[0];
  // Only the latest value of each key is saved, so "counter" holds 99.
  EXPECT_EQ(other.Rows("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"a|2", "b|two", "counter|99"}));
}

// A full disk, as a file size limit makes it: the log cannot grow until the limit is lifted.
TEST_F(PrefsTest, WritesThatFindTheDiskFullAreSavedOnceThereIsRoomAgain) {
  const fs::path file = FreshFile("store");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::SetInt("a", 1);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
  // The soft limit is set to the log's present size, so any growth fails. The hard limit stays as
  // it was, since an ordinary user could not raise it again.
  const rlimit full{static_cast<rlim_t>(fs::file_size(file.string() + "-wal")), old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  // Twenty texts of 4000 bytes cannot fit into a log that may not grow.
  for (int i = 0; i < 20; ++i) Prefs::SetString("page" + std::to_string(i), std::string(4000, 'x'));
  const int waiting = Prefs::unsavedCount();
  // The limit covers every file this process writes, so it is lifted before the checks, with the
  // count already taken.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  signal(SIGXFSZ, oldHandler);
  EXPECT_GT(waiting, 0) << "the disk was full";
  EXPECT_EQ(Prefs::GetString("page19").size(), 4000u) << "and the game goes on with the values";
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Prefs::RetryUnsaved();
  EXPECT_EQ(Prefs::unsavedCount(), 0);
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(Prefs::HasKey("page" + std::to_string(i))) << i;
}

TEST_F(PrefsTest, ValuesStillUnsavedAtCloseAreTriedOnceMoreAndOtherwiseCounted) {
  const fs::path file = FreshFile("store");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  {
    Sql other(file);
    other.Exec("BEGIN IMMEDIATE");
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    // The lock is gone, but nothing tells the store, so "a" and "b" go on waiting.
    other.Exec("ROLLBACK");
  }
  Prefs::SetInt("c", 3);  // waits for the next try, which closing makes
  Prefs::Close();
  EXPECT_EQ(Sql(file).Rows("SELECT key FROM prefs ORDER BY key"), (std::vector<std::string>{"a", "b", "c"}));

  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Sql other(file);
  other.Exec("BEGIN IMMEDIATE");
  Prefs::SetInt("d", 4);
  Prefs::SetInt("e", 5);
  // This drops the line about the outage itself, so that the one counted below comes from Close.
  Debug::TakeCaptured();
  Prefs::Close();
  const std::vector<std::string> log = Debug::TakeCaptured();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("2 values not saved"), std::string::npos) << log[0];
  // The lock is held until after Close, so the last try has to fail as well.
  other.Exec("ROLLBACK");
}

// One operation's writes reach the file together: a reader sees all of them or none.
TEST_F(PrefsTest, ABatchIsCommittedWholeWhenItsOutermostScopeEnds) {
  const fs::path file = FreshFile("store");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Sql reader(file);
  {
    Prefs::Batch batch;
    Prefs::SetInt("deaths", 1);
    {
      Prefs::Batch inner;
      Prefs::SetInt("coins", 30);
    }
    // "deaths" is missing here as well as "coins": the outer batch is still open, so the file
    // shows nothing of it.
    EXPECT_TRUE(reader.Rows("SELECT key FROM prefs").empty()) << "an inner batch does not commit";
    Prefs::SetInt("best", 40);
    EXPECT_EQ(Prefs::GetInt("coins"), 30) << "reads see the batch at once";
  }
  // The outer batch's destructor has run by now, and all three values appear at once.
  EXPECT_EQ(reader.Rows("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"best|40", "coins|30", "deaths|1"}));
}

TEST_F(PrefsTest, WithoutAFileTheStoreIsAnEmptyMemoryStore) {
  const fs::path file = FreshFile("store");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::SetInt("kept", 1);
  for (const char* how : {"closed", "in memory"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "closed") {
      Prefs::Close();
    } else {
      Prefs::OpenInMemory();
    }
    // Neither way may show the open file's values, and neither may fail: reads give defaults and
    // writes hold until the store is replaced.
    EXPECT_FALSE(Prefs::HasKey("kept"));
    EXPECT_EQ(Prefs::GetInt("kept", 8), 8);
    Prefs::SetInt("scratch", 2);
    EXPECT_EQ(Prefs::GetInt("scratch"), 2);
  }
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("kept"), 1);
  // What was set without a file stays out of the file that is opened next.
  EXPECT_FALSE(Prefs::HasKey("scratch"));
  EXPECT_TRUE(Debug::TakeCaptured().empty());
}

// A child process writes to the store and prints a number for each write it has finished, while
// this one reads the numbers and kills it midway. Every number read must then be found in the
// file.
TEST_F(PrefsTest, KillNineLosesNoAcknowledgedWrite) {
  constexpr std::size_t kAcksBeforeKill = 300;
  const fs::path file = FreshFile("store");
  int out[2];
  // Close-on-exec keeps both pipe ends out of the child, except for the copy that the spawn action
  // puts on its standard output.
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string args[] = {prefs_writer_PATH, file.string(), "1000000"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, prefs_writer_PATH, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end left open the read below would never report the end of the pipe, even after the
  // child is dead.
  close(out[1]);
  ASSERT_EQ(spawned, 0);

  // Every complete line is an acknowledged write, including those still in the pipe when the kill lands.
  std::vector<int> acked;
  std::string partial;
  bool killed = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (true) {
    // The deadline kills a writer that is too slow or hangs, so the test fails on the count
    // instead of waiting forever. After the kill the loop goes on until the pipe is empty.
    if (!killed && (acked.size() >= kAcksBeforeKill || std::chrono::steady_clock::now() > deadline)) {
      kill(pid, SIGKILL);
      killed = true;
    }
    pollfd ready{out[0], POLLIN, 0};
    // A quiet second leads back to the deadline check instead of blocking in read.
    if (poll(&ready, 1, 1000) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    partial.append(buffer, static_cast<std::size_t>(n));
    // A read may end inside a line: from "12\n13\n1" this takes 12 and 13 and keeps "1" for the
    // next read. A piece without its line break at the end of the pipe is dropped, as it
    // acknowledges nothing.
    for (std::size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1)) {
      acked.push_back(std::stoi(partial.substr(0, end)));
    }
  }
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before the kill";
  ASSERT_GE(acked.size(), kAcksBeforeKill);

  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  std::size_t lost = 0;
  for (std::size_t i = 0; i < acked.size(); ++i) {
    ASSERT_EQ(acked[i], static_cast<int>(i)) << "the writer acknowledged out of order";
    // The default of -1 matches no acknowledged number, since they count up from 0, so a missing
    // key is counted as lost.
    if (Prefs::GetInt("k" + std::to_string(i), -1) != acked[i]) ++lost;
  }
  EXPECT_EQ(lost, 0u) << "of " << acked.size() << " acknowledged writes";
  EXPECT_EQ(Sql(file).Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

}  // namespace
