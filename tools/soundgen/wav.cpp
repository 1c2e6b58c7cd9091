#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace soundgen {

namespace {

// WAV is little-endian whatever the host is, so bytes are laid out by hand.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Buffer& buf) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(buf.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  Put(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);         // fmt chunk size
  Put(out, 1, 2);          // PCM
  Put(out, 1, 2);          // mono
  Put(out, kRate, 4);      // frames per second
  Put(out, kRate * 2, 4);  // bytes per second
  Put(out, 2, 2);          // bytes per frame
  Put(out, 16, 2);         // bits per sample
  out += "data";
  Put(out, data_bytes, 4);
  for (float s : buf) {
    const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xffffu, 2);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace soundgen
