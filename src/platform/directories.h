#pragma once
// Directories and drives as the directory chooser shows them. Paths are the system's names as
// bytes (on Windows converted from the wide form losslessly, see wide_windows.h).

#include <string>
#include <vector>

#include "platform/file_error.h"

namespace blitedit {

// The process's current working directory; the root when it cannot be had.
std::string CurrentDirectory();

// An absolute, normalised form of `path`: no "." or ".." steps and no separator at the end
// except the root's. An empty path is the current directory. Never throws.
std::string NormalPath(const std::string& path);

// The directories from the root of `normal` (a NormalPath) down to `normal` itself.
std::vector<std::string> PathChain(const std::string& normal);

// The subdirectories of `dir` as absolute paths, sorted as the platform's directory lists
// sort them; none when `dir` cannot be read.
std::vector<std::string> Subdirectories(const std::string& dir);

// A drive as the platform's drive lists show it: on POSIX the one root "/"; on Windows the
// letter in lower case with a colon, and the volume label in brackets where there is one
// ("c: [System]").
struct Drive {
  std::string text;  // what the list shows
  std::string root;  // "/" or "c:"
};

// The machine's drives, in order.
std::vector<Drive> ListDrives();

// The root (as Drive::root) of the drive that holds `path`.
std::string DriveRootOf(const std::string& path);

// The current directory of the drive whose root is `root` (on POSIX the root itself), checked
// to be readable: a drive without a medium gives the system's error.
FileError DriveDirectory(const std::string& root, std::string& dir);

}  // namespace blitedit
