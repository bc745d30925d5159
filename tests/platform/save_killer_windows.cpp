// save_killer PATH BYTES STEP: saves BYTES as PATH and ends the program with status 99 as a kill
// would, without a word and without cleaning up, at STEP: "write" half way through the bytes,
// or the number of a SaveStep (after that step). The Windows save tests run it in a process of
// its own and look at what is left.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/atomic_save.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: save_killer PATH BYTES STEP\n");
    return 2;
  }
  const std::string bytes = argv[2];
  const bool inWrite = std::strcmp(argv[3], "write") == 0;
  const int step = inWrite ? -1 : std::atoi(argv[3]);
  const auto kill = [] { TerminateProcess(GetCurrentProcess(), 99); };
  const auto write = [&](blitedit::FileHandle file, const void* data, std::size_t size) {
    if (inWrite) {
      blitedit::SystemWrite(file, data, size / 2);
      kill();
    }
    return blitedit::SystemWrite(file, data, size);
  };
  const blitedit::FileError error =
      blitedit::AtomicSave(argv[1], bytes, write, [&](blitedit::SaveStep s) {
        if (static_cast<int>(s) == step) kill();
      });
  if (error) std::fprintf(stderr, "save_killer: %s\n", error.description.c_str());
  return error ? 1 : 0;
}
