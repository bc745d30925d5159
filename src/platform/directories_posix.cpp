// Directories and the one drive of POSIX.

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/directories.h"

namespace blitedit {

namespace fs = std::filesystem;

std::string CurrentDirectory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

std::string NormalPath(const std::string& path) {
  std::error_code ec;
  fs::path p = path.empty() ? fs::current_path(ec) : fs::path(path);
  if (ec) p = fs::path("/");
  if (!p.is_absolute()) {
    fs::path absolute = fs::absolute(p, ec);
    if (!ec) p = absolute;
  }
  p = p.lexically_normal();
  // Linux reads a leading "//" as "/", which lexically_normal keeps apart.
  std::string text = p.string();
  const std::size_t slashes = text.find_first_not_of('/');
  if (slashes != std::string::npos ? slashes > 1 : text.size() > 1) {
    p = fs::path(text.substr(std::min(slashes, text.size()) - 1));
  }
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p.string();
}

std::vector<std::string> PathChain(const std::string& normal) {
  const fs::path open(normal);
  fs::path walk = open.root_path();
  std::vector<std::string> chain{walk.string()};
  for (const fs::path& step : open.relative_path()) {
    if (step.empty()) continue;
    walk /= step;
    chain.push_back(walk.string());
  }
  return chain;
}

std::vector<std::string> Subdirectories(const std::string& dir) {
  // One that cannot be listed shows none; an entry that fails on the way ends the listing.
  const fs::path open(dir);
  std::vector<std::string> subdirs;
  std::error_code ec;
  fs::directory_iterator it(open, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) subdirs.push_back((open / it->path().filename()).string());
  }
  std::sort(subdirs.begin(), subdirs.end());
  return subdirs;
}

std::vector<Drive> ListDrives() {
  return {{"/", "/"}};
}

std::string DriveRootOf(const std::string&) {
  return "/";
}

FileError DriveDirectory(const std::string& root, std::string& dir) {
  // A POSIX drive has no current directory of its own: its root stands for it.
  dir = root;
  DIR* d = ::opendir(root.c_str());
  if (d == nullptr) return SystemError(errno);
  ::closedir(d);
  return {};
}

}  // namespace blitedit
