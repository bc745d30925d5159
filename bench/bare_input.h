#pragma once
// What the bare Win32 peers of the window are given, FILE MODES, with FILE's bytes read whole by
// the standard library's plainest means.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "arguments.h"

namespace blitedit::bench {

struct BareInput {
  std::string bytes;  // FILE's
  int modes = 0;      // the rows the list is to show
};

// PROGRAM FILE MODES. Where the arguments are not that, or FILE cannot be opened, the program
// ends after a word on standard error, with status 2 or 1.
inline BareInput ReadBareInput(int argc, char** argv, const char* program) {
  if (!Fits(argc == 3, program, "FILE MODES")) std::exit(2);
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open %s\n", program, argv[1]);
    std::exit(1);
  }
  return {std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
          std::atoi(argv[2])};
}

}  // namespace blitedit::bench
