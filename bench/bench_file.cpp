// Reading and writing the blitter file, each beside its floor or peer on the same bytes:
// reading against counting the line ends with memchr and against libinih's ini_parse_string;
// writing against copying as many bytes as the writer produces.

#include <benchmark/benchmark.h>
#include <ini.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "bench_main.h"
#include "gen.h"
#include "model/blitter_file.h"
#include "model/line_source.h"
#include "stats.h"

namespace {

using blitedit::BlitterFile;

constexpr std::uint64_t kSeed = 1;

// One generated file per size, made once and checked to read without a message.
const std::string& FileOf(int modes) {
  static std::map<int, std::string> files;
  auto it = files.find(modes);
  if (it != files.end()) return it->second;
  std::string bytes = blitedit::bench::GenerateBlitterFile(modes, kSeed);
  blitedit::LineSource in(bytes);
  int messages = 0;
  BlitterFile file = blitedit::ReadAsStartUp(in, [&](const std::string&, int) { ++messages; });
  if (messages != 0 || file.LastMode != modes - 1) {
    std::fprintf(stderr, "generated file of %d modes: %d messages, %d modes read\n", modes,
                 messages, file.LastMode + 1);
    std::abort();
  }
  return files.emplace(modes, std::move(bytes)).first->second;
}

void SetBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Reading as start-up does (ReadAsStartUp: the reading and the removal of each final CR LF):
// the bytes already in memory (the file is read whole into a LineSource), a fresh table,
// every message to a sink.
void BM_Read(benchmark::State& state) {
  const std::string& bytes = FileOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto* in = new blitedit::LineSource(bytes);  // start-up moves its buffer in: no copy to time
    state.ResumeTiming();
    auto* file = new BlitterFile(blitedit::ReadAsStartUp(*in, [](const std::string&, int) {}));
    benchmark::DoNotOptimize(file->LastMode);
    state.PauseTiming();
    delete file;
    delete in;
    state.ResumeTiming();
  }
  SetBytes(state, bytes.size());
}

// The floor: finding every line end once.
void BM_ReadFloorMemchr(benchmark::State& state) {
  const std::string& bytes = FileOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    std::size_t lines = 0;
    while (const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
      ++lines;
      p = static_cast<const char*>(hit) + 1;
    }
    benchmark::DoNotOptimize(lines);
  }
  SetBytes(state, bytes.size());
}

// The peer: a small, well-regarded line parser over the same bytes, with a handler that only
// counts, so that the peer's figure is its parsing alone.
int CountPair(void* user, const char* section, const char* name, const char* value) {
  auto* n = static_cast<std::size_t*>(user);
  *n += 1 + (section[0] != '\0') + (name[0] != '\0') + (value[0] != '\0');
  return 1;
}

void BM_ReadPeerInih(benchmark::State& state) {
  const std::string& bytes = FileOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t pairs = 0;
    int firstError = ini_parse_string(bytes.c_str(), CountPair, &pairs);
    benchmark::DoNotOptimize(firstError);
    benchmark::DoNotOptimize(pairs);
  }
  SetBytes(state, bytes.size());
}

const BlitterFile& TableOf(int modes) {
  static std::map<int, BlitterFile> tables;
  auto it = tables.find(modes);
  if (it != tables.end()) return it->second;
  blitedit::LineSource in(FileOf(modes));
  return tables.emplace(modes, blitedit::ReadAsStartUp(in, [](const std::string&, int) {}))
      .first->second;
}

// Save's text, built in memory from the table.
void BM_Write(benchmark::State& state) {
  const BlitterFile& file = TableOf(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    std::string out = blitedit::WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode);
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, size);
}

// The floor: a fresh buffer holding the same number of bytes, copied from the written text.
void BM_WriteFloorCopy(benchmark::State& state) {
  const BlitterFile& file = TableOf(static_cast<int>(state.range(0)));
  const std::string written =
      blitedit::WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode);
  for (auto _ : state) {
    std::string out(written);
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, written.size());
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1'000)->Arg(32'000)->Arg(320'000)->Unit(benchmark::kMicrosecond);
  b->ComputeStatistics("min", blitedit::bench::Fastest);
}

BENCHMARK(BM_Read)->Apply(Sizes);
BENCHMARK(BM_ReadFloorMemchr)->Apply(Sizes);
BENCHMARK(BM_ReadPeerInih)->Apply(Sizes);
BENCHMARK(BM_Write)->Apply(Sizes);
BENCHMARK(BM_WriteFloorCopy)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  return blitedit::bench::RunBenchmarks(argc, argv);
}
