#pragma once
// What a command-line tool needs of the platform.

#include <string>
#include <vector>

namespace blitedit {

// The program's arguments as bytes, the program's name first. On Windows they come from the
// wide command line, so that any file name can be given.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Puts standard output and standard error in binary mode, so that the bytes written are the
// bytes that arrive (Windows would turn each LF into CR LF).
void UseBinaryStandardStreams();

}  // namespace blitedit
