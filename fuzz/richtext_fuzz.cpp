// Any bytes as a label's text with its markup.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/richtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseRichText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
