#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Hands a file to the system to be shared, with a subject and a text. Where the platform has no
// share sheet the window opens the file with the system and puts the text on the clipboard.
class ShareSheet {
 public:
  using Handler = std::function<bool(const std::filesystem::path& file, const std::string& subject,
                                     const std::string& text)>;
  // Returns whether the system took it; without a handler installed only the log hears of it.
  static bool Share(const std::filesystem::path& file, const std::string& subject, const std::string& text);
  static void SetHandler(Handler handler);
};
