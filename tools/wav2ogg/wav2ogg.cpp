// Encodes one of soundgen's clips (16-bit mono PCM WAV with a 44-byte header) as Ogg Vorbis, for the
// browser build, whose players download every sound. Vorbis keeps the clip's exact length: the
// decoder gives back no added silence at the start or the end, so a short clip starts on time and a
// looped one joins without a gap.
//
//   wav2ogg IN.wav OUT.ogg [QUALITY]     (QUALITY from -0.1 to 1, 0.3 unless given)

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::uint32_t Get(const std::string& bytes, size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s IN.wav OUT.ogg [QUALITY]\n", argv[0]);
    return 2;
  }
  const float quality = argc == 4 ? std::strtof(argv[3], nullptr) : 0.3f;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || Get(wav, 20, 2) != 1 || Get(wav, 22, 2) != 1 ||
      Get(wav, 34, 2) != 16) {
    std::fprintf(stderr, "wav2ogg: %s is not 16-bit mono PCM\n", argv[1]);
    return 1;
  }
  const auto rate = static_cast<long>(Get(wav, 24, 4));
  const size_t samples = (wav.size() - 44) / 2;

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
    vorbis_info_clear(&info);
    std::fprintf(stderr, "wav2ogg: the encoder refuses %ld Hz at quality %g\n", rate, quality);
    return 1;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  // A fixed serial number: the same clip makes the same file, so a rebuild changes no download.
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x53756d66);

  std::ofstream out(argv[2], std::ios::binary);
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  WritePages(stream, out, true);  // the audio starts on a page of its own

  constexpr size_t kStep = 4096;
  for (size_t at = 0;; at += kStep) {
    const size_t count = at < samples ? std::min(kStep, samples - at) : 0;
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i)
        buffer[0][i] =
            static_cast<float>(static_cast<std::int16_t>(Get(wav, 44 + 2 * (at + i), 2))) / 32768.0f;
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // zero samples mark the end
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        WritePages(stream, out, false);
      }
    }
    if (count == 0) break;
  }
  WritePages(stream, out, true);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!out) {
    std::fprintf(stderr, "wav2ogg: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
