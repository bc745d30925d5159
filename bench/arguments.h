#pragma once
// The arguments of the benchmarks that each window has, read alike by the Qt and the Win32
// program: nullopt, after the usage on standard error, where they are not what it says.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace blitedit::bench {

// DIR, the directory of the file; then MODES or LETTER; then the optional last one.
struct Arguments {
  std::string dir;
  int modes = 0;         // the window's and the actions' MODES: the rows the list is to show
  char letter = 0;       // the huge line's LETTER: the access key of the control that shows it
  bool chooser = false;  // the window's "chooser": start-up goes through the chooser
  int rounds = 1;        // the actions' ROUNDS
  int idleSeconds = 10;  // the huge line's IDLE_SECONDS
};

inline bool Fits(bool fits, const char* program, const char* usage) {
  if (!fits) std::fprintf(stderr, "usage: %s %s\n", program, usage);
  return fits;
}

// PROGRAM DIR MODES [chooser]
inline std::optional<Arguments> WindowArguments(int argc, char** argv, const char* program) {
  const bool chooser = argc == 4 && std::strcmp(argv[3], "chooser") == 0;
  if (!Fits(argc == 3 || chooser, program, "DIR MODES [chooser]")) return std::nullopt;
  return Arguments{.dir = argv[1], .modes = std::atoi(argv[2]), .chooser = chooser};
}

// PROGRAM DIR MODES [ROUNDS]
inline std::optional<Arguments> ActionsArguments(int argc, char** argv, const char* program) {
  if (!Fits(argc == 3 || argc == 4, program, "DIR MODES [ROUNDS]")) return std::nullopt;
  const int rounds = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1;
  return Arguments{.dir = argv[1], .modes = std::atoi(argv[2]), .rounds = rounds};
}

// PROGRAM DIR LETTER [IDLE_SECONDS]
inline std::optional<Arguments> HugeLineArguments(int argc, char** argv, const char* program) {
  const bool fits = (argc == 3 || argc == 4) && std::strlen(argv[2]) == 1;
  if (!Fits(fits, program, "DIR LETTER [IDLE_SECONDS]")) return std::nullopt;
  const int idleSeconds = argc == 4 ? std::atoi(argv[3]) : 10;
  return Arguments{.dir = argv[1], .letter = argv[2][0], .idleSeconds = idleSeconds};
}

}  // namespace blitedit::bench
