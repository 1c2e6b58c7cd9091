#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

// What a support script would see in the store: every key with its value, as text.
inline std::map<std::string, std::string> ReadStore(const std::filesystem::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT key, value FROM prefs",
        [](void* out, int, char** values, char**) {
          (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1] ? values[1] : "";
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}
