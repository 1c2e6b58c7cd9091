#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/notify.h"

struct sqlite3;

// The scheduled reminders in SQLite: WAL, every write one transaction, so that the game and the
// session's timer can share the file. A damaged file is moved aside and the store starts empty.
class ReminderStore {
 public:
  // An empty path keeps the store in memory. Nothing comes back when the file cannot be used at all.
  static std::unique_ptr<ReminderStore> Open(const std::filesystem::path& file, int busyTimeoutMs);
  ~ReminderStore();

  // Replaces what was scheduled under the identity, if one is given. 0 when the write failed.
  int64_t Add(const Reminder& reminder, const std::optional<std::string>& identity, unsigned kinds,
              int64_t nextFireUtc);
  void RemoveAll();
  std::vector<ScheduledReminder> All();
  // Moves each reminder due at `nowUtc` on to its next time, or removes it, in one transaction, and
  // returns them as they were when due.
  std::vector<ScheduledReminder> ClaimDue(int64_t nowUtc);
  // Makes reminders claimed at `claimedAtUtc` due again as they were, in one transaction, save one
  // scheduled again under its identity since, and a repeating one cancelled or claimed again since.
  void PutBack(const std::vector<ScheduledReminder>& claimed, int64_t claimedAtUtc);

 private:
  explicit ReminderStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  bool Exec(const char* sql);
  void LogFailure(const std::string& what);
  std::vector<ScheduledReminder> Select(const char* where, int64_t value);
  // Inserts inside the caller's transaction; `id` 0 gives a new number. The number, 0 on failure.
  int64_t Insert(int64_t id, const Reminder& reminder, const std::optional<std::string>& identity,
                 unsigned kinds, int64_t occurrence, int64_t nextFireUtc);

  sqlite3* db_;
  std::filesystem::path file_;
};
