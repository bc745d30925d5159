// blt-roundtrip FILE: reads FILE as start-up reads the blitter file, prints every message to
// standard error (style, a tab, the text), then writes to standard output exactly the bytes
// that Save would write with no edit.

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "message_line.h"
#include "model/blitter_file.h"
#include "model/line_source.h"
#include "platform/program.h"
#include "platform/read_file.h"

namespace {

int ReportError(const blitedit::FileError& err) {
  std::fprintf(stderr, "error %d: %s\n", err.number, err.description.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  blitedit::UseBinaryStandardStreams();
  std::string out;
  // As at start-up, running out of memory is an error like any other, not an abort.
  try {
    const std::vector<std::string> args = blitedit::ProgramArguments(argc, argv);
    if (args.size() != 2) {
      std::fprintf(stderr, "usage: blt-roundtrip FILE\n");
      return 2;
    }
    std::string bytes;
    if (blitedit::FileError err = blitedit::ReadWholeFile(args[1], bytes)) return ReportError(err);
    blitedit::LineSource in(std::move(bytes));
    blitedit::BlitterFile file =
        blitedit::ReadAsStartUp(in, [](const std::string& text, int style) {
          // Written whole: a value read from the file may hold a NUL byte, which %s would stop at.
          const std::string line = blitedit::MessageLine(text, style) + "\n";
          std::fwrite(line.data(), 1, line.size(), stderr);
        });
    out = blitedit::WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode);
  } catch (const std::bad_alloc&) {
    return ReportError(blitedit::OutOfMemoryError());
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::perror("blt-roundtrip: writing standard output");
    return 1;
  }
  return 0;
}
