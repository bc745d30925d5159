#pragma once
// The main of the in-process benchmark programs. It keeps freed memory in the process: glibc
// would otherwise hand large blocks and the top of the heap back to the system after every
// iteration, and the next iteration would pay a page fault for each 4 KiB it touches again
// (on these virtual machines about 11 µs each, the time memchr takes for 40 KB). The figures
// then measure the code, as a long-running editor runs it; first-touch faults, which a fresh
// process pays once, are in the whole-process figures of bench/run.sh.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <climits>

namespace blitedit::bench {

inline int RunBenchmarks(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_MMAP_THRESHOLD, INT_MAX);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace blitedit::bench
