// blt-roundtrip FILE: reads FILE as start-up reads the blitter file, prints every message to
// standard error (style, a tab, the text), then writes to standard output exactly the bytes
// that Save would write with no edit.

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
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
  bool written = false;
  // As at start-up, running out of memory is an error like any other, not an abort.
  try {
    const std::vector<std::string> args = blitedit::ProgramArguments(argc, argv);
    if (args.size() != 2) {
      std::fprintf(stderr, "usage: blt-roundtrip FILE\n");
      return 2;
    }
    // The file is read through the line source's buffer as the reader goes, never whole.
    blitedit::FileReader reader;
    if (blitedit::FileError err = reader.Open(args[1])) return ReportError(err);
    blitedit::BlitterFile file;
    {
      blitedit::LineSource in(
          [&reader](char* into, std::size_t room) { return reader.Read(into, room); });
      file = blitedit::ReadAsStartUp(in, [](const std::string& text, int style) {
        // Written whole: a value read from the file may hold a NUL byte, which %s would stop at.
        const std::string line = blitedit::MessageLine(text, style) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
      });
    }
    if (reader.Error()) return ReportError(reader.Error());
    // The text goes out through the writer's buffer as it is made, as Save writes it.
    written = blitedit::WriteBlitterFile(
        file.HeaderText, file.Modes, file.LastMode, [](std::string_view piece) {
          return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        });
  } catch (const std::bad_alloc&) {
    return ReportError(blitedit::OutOfMemoryError());
  }
  if (!written || std::fflush(stdout) != 0) {
    std::perror("blt-roundtrip: writing standard output");
    return 1;
  }
  return 0;
}
