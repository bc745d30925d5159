// bench_inih_read FILE: libinih's read of FILE as a whole process, the peer of blt-roundtrip:
// ini_parse with a handler that counts the pairs, as a developer would read an INI file with
// it. Prints the count and the line of the first error (libinih reports this format's
// key-only lines, "vsync", as errors and reads on).

#include <ini.h>

#include <cstdio>

namespace {

int CountPair(void* user, const char*, const char*, const char*) {
  ++*static_cast<long*>(user);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_inih_read FILE\n");
    return 2;
  }
  long pairs = 0;
  const int firstError = ini_parse(argv[1], CountPair, &pairs);
  if (firstError < 0) {
    std::fprintf(stderr, "bench_inih_read: cannot read %s\n", argv[1]);
    return 1;
  }
  std::printf("%ld pairs, first error on line %d\n", pairs, firstError);
  return 0;
}
