// blt-gen MODES [SEED]: writes a realistic blitter file of MODES modes to standard output.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gen.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: blt-gen MODES [SEED]\n");
    return 2;
  }
  char* end = nullptr;
  long modes = std::strtol(argv[1], &end, 10);
  if (*end != '\0' || modes < 0 || modes > 10'000'000) {
    std::fprintf(stderr, "blt-gen: MODES must be a whole number from 0 to 10000000\n");
    return 2;
  }
  unsigned long long seed = argc == 3 ? std::strtoull(argv[2], &end, 10) : 1;
  if (argc == 3 && *end != '\0') {
    std::fprintf(stderr, "blt-gen: SEED must be a whole number\n");
    return 2;
  }
  std::string bytes = blitedit::bench::GenerateBlitterFile(static_cast<int>(modes), seed);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    std::perror("blt-gen: writing standard output");
    return 1;
  }
  return 0;
}
