// blt-gen MODES [SEED [WIDTHS [HEIGHTS]]]: writes a realistic blitter file of MODES modes to
// standard output; with WIDTHS (HEIGHTS), that many different widths (heights) in turn.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gen.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: blt-gen MODES [SEED [WIDTHS [HEIGHTS]]]\n");
    return 2;
  }
  char* end = nullptr;
  long modes = std::strtol(argv[1], &end, 10);
  if (*end != '\0' || modes < 0 || modes > 10'000'000) {
    std::fprintf(stderr, "blt-gen: MODES must be a whole number from 0 to 10000000\n");
    return 2;
  }
  unsigned long long seed = argc >= 3 ? std::strtoull(argv[2], &end, 10) : 1;
  if (argc >= 3 && *end != '\0') {
    std::fprintf(stderr, "blt-gen: SEED must be a whole number\n");
    return 2;
  }
  long counts[2] = {0, 0};  // widths, heights
  for (int i = 0; i < 2 && argc > 3 + i; ++i) {
    counts[i] = std::strtol(argv[3 + i], &end, 10);
    if (*end != '\0' || counts[i] < 0 || counts[i] > 30000) {
      std::fprintf(stderr, "blt-gen: WIDTHS and HEIGHTS must be whole numbers from 0 to 30000\n");
      return 2;
    }
  }
  std::string bytes = blitedit::bench::GenerateBlitterFile(
      static_cast<int>(modes), seed, static_cast<int>(counts[0]), static_cast<int>(counts[1]));
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    std::perror("blt-gen: writing standard output");
    return 1;
  }
  return 0;
}
