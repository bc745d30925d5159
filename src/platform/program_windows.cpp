// A command-line tool's arguments and streams on Windows.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/program.h"
#include "platform/wide_windows.h"

namespace blitedit {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // argv holds the names in the ANSI code page, which cannot hold every name: the wide
  // command line can.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(NameBytes(wide[i]));
  LocalFree(wide);
  return args;
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace blitedit
