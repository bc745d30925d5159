// A command-line tool's arguments and streams on POSIX: bytes already, nothing to convert.

#include "platform/program.h"

namespace blitedit {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryStandardStreams() {}

}  // namespace blitedit
