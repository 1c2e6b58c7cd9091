#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a fixed time; any crash fails.
# A crash's input is left in build/fuzz/ to be turned into a test case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
out=build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc)
clang++ "${flags[@]}" fuzz/replay_fuzz.cpp src/platform/core/replay.cpp src/platform/core/input.cpp src/platform/core/decimal.cpp -o "$out/replay_fuzz"
clang++ "${flags[@]}" fuzz/richtext_fuzz.cpp src/platform/core/richtext.cpp src/platform/core/color.cpp src/platform/core/decimal.cpp -o "$out/richtext_fuzz"
for target in replay richtext; do
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  echo "fuzzing the $target parser for $seconds s"
  (cd "$out" && "./${target}_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 "corpus-$target" "../../fuzz/seeds/$target")
done
