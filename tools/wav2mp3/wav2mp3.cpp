// Encodes one of soundgen's clips (16-bit mono PCM WAV with a 44-byte header) as MP3, for files that
// other programs play by path (the notification server plays the reminders' sound this way).
//
//   wav2mp3 IN.wav OUT.mp3

#include <lame/lame.h>

#include <cstdint>
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.wav OUT.mp3\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || Get(wav, 20, 2) != 1 || Get(wav, 22, 2) != 1 ||
      Get(wav, 34, 2) != 16) {
    std::fprintf(stderr, "wav2mp3: %s is not 16-bit mono PCM\n", argv[1]);
    return 1;
  }
  std::vector<short> pcm((wav.size() - 44) / 2);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>(Get(wav, 44 + 2 * i, 2));

  lame_global_flags* lame = lame_init();
  if (!lame) {
    std::fprintf(stderr, "wav2mp3: the encoder did not start\n");
    return 1;
  }
  lame_set_in_samplerate(lame, static_cast<int>(Get(wav, 24, 4)));
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 96);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    std::fprintf(stderr, "wav2mp3: the encoder did not start\n");
    return 1;
  }
  // The size the encoder's manual asks for: 1.25 times the samples plus 7200 bytes.
  std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
  int bytes = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                                 static_cast<int>(mp3.size()));
  if (bytes >= 0) {
    const int tail = lame_encode_flush(lame, mp3.data() + bytes, static_cast<int>(mp3.size()) - bytes);
    bytes = tail < 0 ? tail : bytes + tail;
  }
  lame_close(lame);
  if (bytes < 0) {
    std::fprintf(stderr, "wav2mp3: encoding %s failed (%d)\n", argv[1], bytes);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(mp3.data()), bytes);
  if (!out) {
    std::fprintf(stderr, "wav2mp3: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
