#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The debug log: plain lines without levels, to stderr and to a file in the data folder.
class Debug {
 public:
  static void Log(std::string_view line);

  // Appends every later line to this file as well; an unopenable file is reported once and skipped.
  static void OpenFile(const std::filesystem::path& path);
  static void CloseFile();
  static void SetEcho(bool toStderr);

  // Tests read back what was logged.
  static void StartCapture();
  static std::vector<std::string> TakeCaptured();
};
