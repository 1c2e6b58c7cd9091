#pragma once

#include <filesystem>

#include "dsp.h"

namespace soundgen {

// 16-bit mono PCM at kRate. Returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Buffer& buf);

}  // namespace soundgen
