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

// PROGRAM DIR MODES [chooser]: the window on DIR's file of MODES modes, or reached through the
// chooser.
struct WindowArguments {
  std::string dir;
  int modes;
  bool chooser;
};
inline std::optional<WindowArguments> ReadWindowArguments(int argc, char** argv,
                                                          const char* program) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "chooser") == 0)) {
    std::fprintf(stderr, "usage: %s DIR MODES [chooser]\n", program);
    return std::nullopt;
  }
  return WindowArguments{argv[1], std::atoi(argv[2]), argc == 4};
}

// PROGRAM DIR MODES [ROUNDS]: the actions on DIR's file of MODES modes, ROUNDS times (one).
struct ActionsArguments {
  std::string dir;
  int modes;
  int rounds;
};
inline std::optional<ActionsArguments> ReadActionsArguments(int argc, char** argv,
                                                            const char* program) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s DIR MODES [ROUNDS]\n", program);
    return std::nullopt;
  }
  const int rounds = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1;
  return ActionsArguments{argv[1], std::atoi(argv[2]), rounds};
}

// PROGRAM DIR LETTER [IDLE_SECONDS]: the window on DIR's file, the huge line in the control of
// the access key LETTER, then idle for IDLE_SECONDS (ten).
struct HugeLineArguments {
  std::string dir;
  char letter;
  int idleSeconds;
};
inline std::optional<HugeLineArguments> ReadHugeLineArguments(int argc, char** argv,
                                                              const char* program) {
  if (argc < 3 || argc > 4 || std::string(argv[2]).size() != 1) {
    std::fprintf(stderr, "usage: %s DIR LETTER [IDLE_SECONDS]\n", program);
    return std::nullopt;
  }
  return HugeLineArguments{argv[1], argv[2][0], argc == 4 ? std::atoi(argv[3]) : 10};
}

}  // namespace blitedit::bench
