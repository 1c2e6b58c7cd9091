#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// What became of a picture handed to the system, in words a player can read.
struct ShareOutcome {
  bool handedOver = false;
  std::string detail;
};

// Hands a file to the system to be shared, with a subject and a text. Where the platform has no
// share sheet the window opens the file with the system and puts the text on the clipboard.
// The system may take its time to answer, so the outcome is asked for each frame until it is known.
class ShareSheet {
 public:
  using Pending = std::function<std::optional<ShareOutcome>()>;
  using Handler = std::function<Pending(const std::filesystem::path& file, const std::string& subject,
                                        const std::string& text)>;
  // Without a handler installed the outcome is known at once: nothing took it.
  static Pending Share(const std::filesystem::path& file, const std::string& subject,
                       const std::string& text);
  static void SetHandler(Handler handler);
  static Pending Known(ShareOutcome outcome);
};

// A file as a link that any viewer opens as that file: "file://" and the absolute path, with every
// byte that could end or change the path ("#", "?", "%", spaces, ...) percent-encoded.
std::string FileUrl(const std::filesystem::path& file);
