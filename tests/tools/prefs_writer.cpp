// Writes "k<i>" = i for i = 0, 1, 2, ... into the store FILE and prints each i once its SetInt has returned,
// so that a test can kill this process mid-burst and check that every printed write survived.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/stores/prefs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prefs_writer FILE COUNT\n");
    return 2;
  }
  if (PlayerPrefs::Open(argv[1]) != PlayerPrefs::OpenResult::Opened) return 1;
  const long count = std::strtol(argv[2], nullptr, 10);
  for (int i = 0; i < count; ++i) {
    PlayerPrefs::SetInt("k" + std::to_string(i), i);
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
  PlayerPrefs::Close();
  return 0;
}
