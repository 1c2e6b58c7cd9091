// Any bytes as a replay file: parsed, and when accepted, played into the touch queue.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/input.h"
#include "platform/core/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto replay = InputReplay::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!replay) return 0;
  Input::Reset();
  for (uint64_t frame = 0; frame < 64; ++frame) {
    replay->QueueFrame(frame, 540, 960);
    Input::BeginFrame();
  }
  replay->QueueFrame(UINT64_MAX, 540, 960);
  Input::BeginFrame();
  return 0;
}
