/*
 * Moves touch sessions between a text file and the input system. Load reads a file into memory and
 * Parse turns it into events sorted by frame, which QueueFrame hands to Input through a cursor
 * that only moves forward, so frames must be asked for in rising order. InputRecorder goes the
 * other way: Open, RecordFrame once a frame, then Finish. Both directions share one table of phase
 * names, and both flip y, since the file counts from the top of the screen and Input from the
 * bottom.
 */
#include "platform/core/replay.h"

#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "platform/core/decimal.h"

namespace {

constexpr std::array<std::pair<const char*, TouchPhase>, 5> kPhases{{
    {"began", TouchPhase::Began},
    {"moved", TouchPhase::Moved},
    {"stationary", TouchPhase::Stationary},
    {"ended", TouchPhase::Ended},
    {"cancelled", TouchPhase::Canceled},
}};

// A phase outside the table falls back to the name for which QueueFrame queues nothing.
const char* PhaseName(TouchPhase phase) {
  for (const auto& [name, p] : kPhases) {
    if (p == phase) return name;
  }
  return "stationary";
}

// A bad token as the error message shows it: a line of a binary file must not flood the terminal.
std::string Shown(const std::string& token) {
  constexpr std::size_t kMostShown = 24;
  return token.size() <= kMostShown ? token : token.substr(0, kMostShown) + "...";
}

// The whole token must be used up, so "0.5x" is refused. NaN fails both comparisons and is refused
// too.
bool ParseFraction(const std::string& text, float& out) {
  const auto [ptr, ec] = ReadDecimal(text, out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 0 && out <= 1;
}

}  // namespace

std::optional<InputReplay> InputReplay::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + " is not a file that can be read";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  // Read no more than the limit, whatever the file claims to hold (a device reads on for ever), and
  // no more memory than the file holds.
  std::string text;
  std::array<char, 64 * 1024> chunk;
  // The last, short read sets the fail bit, but gcount still tells how many bytes it brought. A
  // file of exactly the limit goes round once more, gets nothing and passes; one byte more makes
  // text too large.
  while (in && text.size() <= kMostBytes) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (text.size() > kMostBytes) {
    error = file.string() + " is larger than a replay can be (" + std::to_string(kMostBytes >> 20) + " MB)";
    return std::nullopt;
  }
  auto replay = Parse(text, error);
  // Parse starts its message with the line number, so the result reads "file:12: reason".
  if (!replay) error = file.string() + ":" + error;
  return replay;
}

std::optional<InputReplay> InputReplay::Parse(const std::string& text, std::string& error) {
  InputReplay replay;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank lines are skipped, so that the number matches the line in the file.
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string frame, phase, x, y, extra;
    if (!(fields >> frame)) continue;  // blank or comment only
    const auto fail = [&](const std::string& why) {
      error = std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    // A fifth field is an error as well. A carriage return counts as white space here, so files
    // with Windows line ends parse.
    if (!(fields >> phase >> x >> y) || (fields >> extra)) return fail("expected FRAME PHASE X Y");
    ReplayEvent e;
    const char* end = frame.data() + frame.size();
    // from_chars into an unsigned type refuses "-1" and values that overflow; the check on ptr
    // refuses "12a".
    if (auto [ptr, ec] = std::from_chars(frame.data(), end, e.frame); ec != std::errc() || ptr != end) {
      return fail("the frame must be a whole number, not " + Shown(frame));
    }
    // QueueFrame stops at the first later frame, so an event out of order would be held up behind
    // it. Equal frames are fine and keep their order in the file.
    if (!replay.events_.empty() && e.frame < replay.events_.back().frame)
      return fail("frames must not go back");
    bool known = false;
    for (const auto& [name, p] : kPhases) {
      if (phase == name) {
        e.phase = p;
        known = true;
      }
    }
    if (!known) return fail("unknown phase " + Shown(phase));
    if (!ParseFraction(x, e.position.x) || !ParseFraction(y, e.position.y)) {
      return fail("X and Y must be fractions from 0 to 1");
    }
    replay.events_.push_back(e);
  }
  return replay;
}

void InputReplay::QueueFrame(uint64_t frame, int screenWidth, int screenHeight) {
  // Events of frames that were skipped are delivered late, not lost: with events at 3 and 5, a
  // first call for frame 5 queues both.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const ReplayEvent& e = events_[next_++];
    // For example, y 0.25 on a screen 800 high becomes (1 - 0.25) * 800 = 600 from the bottom.
    const Vector2 screen{e.position.x * static_cast<float>(screenWidth),
                         (1 - e.position.y) * static_cast<float>(screenHeight)};
    switch (e.phase) {
      case TouchPhase::Began:
        Input::Queue(0, PointerEvent::Down, screen);
        break;
      case TouchPhase::Moved:
        Input::Queue(0, PointerEvent::Move, screen);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        Input::Queue(0, PointerEvent::Up, screen);
        break;
      case TouchPhase::Canceled:
        Input::Queue(0, PointerEvent::Cancel, screen);
        break;
    }
  }
}

// Closing flushes the buffer. The stream keeps its fail state from earlier writes, so a failure in
// the middle of the session is reported here too.
bool InputRecorder::Finish() {
  if (!out_.is_open()) return true;
  out_.close();
  return !out_.fail();
}

bool InputRecorder::Open(const std::filesystem::path& file) {
  out_.open(file, std::ios::trunc);
  if (out_) out_ << "# FRAME PHASE X Y, positions as fractions of the screen from its top left\n";
  return static_cast<bool>(out_);
}

void InputRecorder::RecordFrame(uint64_t frame, int screenWidth, int screenHeight) {
  // Once a write has failed the stream stays failed, and later frames are passed over until Finish
  // reports it.
  if (!out_ || Input::touchCount() == 0) return;
  const TouchState t = Input::GetTouch(0);
  TouchPhase phase = t.phase;
  // An empty finger_ differs from any id, so the first finger seen counts as new. If it is already
  // ending it is left out, as the file holds no beginning for it.
  if (finger_ != t.fingerId) {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return;
    phase = TouchPhase::Began;  // a new first finger starts its own touch in the file
    finger_ = t.fingerId;
  }
  // Tested after the change to Began, so a new finger that is first seen resting is still written.
  if (phase == TouchPhase::Stationary) return;
  const float x = t.position.x / static_cast<float>(screenWidth);
  const float y = 1 - t.position.y / static_cast<float>(screenHeight);
  // endl flushes line by line, so events already written survive if the program ends abruptly.
  out_ << frame << ' ' << PhaseName(phase) << ' ' << x << ' ' << y << std::endl;
  // Forgotten here so that the next touch is written as began even if it reuses the same id.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) finger_.reset();
}
