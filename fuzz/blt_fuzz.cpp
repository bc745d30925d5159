// Reads any bytes as start-up does and writes them as Save does. Besides surviving every input,
// the written form must settle: the first round normalises, one more may still change a header
// without its empty line, and after that a round gives the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/blitter_file.h"
#include "model/line_source.h"

namespace {

std::string Round(std::string bytes) {
  blitedit::LineSource in(std::move(bytes));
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string second = Round(Round(std::string(reinterpret_cast<const char*>(data), size)));
  if (Round(second) != second) {
    std::fprintf(stderr, "the written form did not settle after two rounds\n");
    std::abort();
  }
  return 0;
}
