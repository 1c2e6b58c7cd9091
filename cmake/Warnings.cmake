# Every target of ours builds with the same strict warnings, as errors.
add_library(sumfall_warnings INTERFACE)
target_compile_options(sumfall_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough
  # GCC 12 reports impossible overlaps inside std::string concatenation at -O2 and above.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
