#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/input.h"

// Touches of a session as text, one event a line: "FRAME PHASE X Y", FRAME counted from 0, PHASE
// one of began, moved, stationary, ended, cancelled, and X, Y fractions of the screen from its top
// left corner. '#' starts a comment. A touch that began stays down, unmoved, until it ends.
struct ReplayEvent {
  uint64_t frame = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // fractions, top left origin
};

class InputReplay {
 public:
  static constexpr std::size_t kMostBytes = 64u << 20;

  // Reads a whole file; on the first bad line returns nothing and says where and why in `error`.
  static std::optional<InputReplay> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<InputReplay> Parse(const std::string& text, std::string& error);

  // Queues the events of this frame as the first finger, for a screen of the given size.
  void QueueFrame(uint64_t frame, int screenWidth, int screenHeight);
  const std::vector<ReplayEvent>& events() const { return events_; }

 private:
  std::vector<ReplayEvent> events_;
  size_t next_ = 0;
};

// Writes the first finger's touches as a replay file, frame by frame.
class InputRecorder {
 public:
  bool Open(const std::filesystem::path& file);
  // Call after the frame's input stage with that frame's number.
  void RecordFrame(uint64_t frame, int screenWidth, int screenHeight);
  // Writes out what is left; false when some of the recording could not be written.
  bool Finish();

 private:
  std::ofstream out_;
  std::optional<int> finger_;
};
