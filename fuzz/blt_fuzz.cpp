// Reads any bytes as start-up does and writes them as Save does. Besides surviving every input,
// the written form must settle: the first round normalises, one more may still change a header
// without its empty line, and after that a round gives the same bytes. The bytes read a few at a
// time, as start-up reads a file, must give what they give read whole.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/blitter_file.h"
#include "model/line_source.h"
#include "support/in_pieces.h"

namespace {

std::string Written(blitedit::LineSource& in) {
  blitedit::BlitterFile file = blitedit::ReadAsStartUp(in, [](const std::string& text, int style) {
    if (text.empty() || (style != blitedit::mb::kOkOnly && style != blitedit::mb::kCritical))
      std::abort();
  });
  if (file.LastMode < -1 || static_cast<std::size_t>(file.LastMode + 1) > file.Modes.size())
    std::abort();
  for (int i = 0; i <= file.LastMode; ++i) {
    const blitedit::BlitMode& m = file.Modes[static_cast<std::size_t>(i)];
    if (m.Blitter < 0 || m.Blitter >= static_cast<int>(blitedit::kBlitters.size()) ||
        m.Driver < 0 || m.Driver >= static_cast<int>(blitedit::kDrivers.size()) || m.Name.empty())
      std::abort();
  }
  return blitedit::WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode);
}

std::string Round(std::string bytes) {
  blitedit::LineSource in(std::move(bytes));
  return Written(in);
}

// The same, `piece` bytes at a time into a buffer of `buffer` bytes.
std::string RoundInPieces(const std::string& bytes, std::size_t piece, std::size_t buffer) {
  blitedit::LineSource in = blitedit::testing::SourceInPieces(bytes, piece, buffer);
  return Written(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string first = Round(bytes);
  const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
  if (RoundInPieces(bytes, piece, 1 + size % 5) != first) {
    std::fprintf(stderr, "the bytes read in pieces of %zu gave another file\n", piece);
    std::abort();
  }
  std::string second = Round(first);
  if (Round(second) != second) {
    std::fprintf(stderr, "the written form did not settle after two rounds\n");
    std::abort();
  }
  return 0;
}
