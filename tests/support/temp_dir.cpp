/*
 * A fresh directory under the system temporary directory is made by trying random names until one
 * does not exist yet; its resolved path is kept, and the destructor removes it with everything
 * inside.
 */
#include "support/temp_dir.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/directories.h"
#include "platform/file_lookup.h"

namespace blitedit::testing {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
  // create_directory makes a name that exists already fail, as mkdtemp does, on every platform.
  std::minstd_rand random(
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::error_code ec;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(random()));
    // False both for a name that exists and for an error; either way the next name is tried.
    if (!fs::create_directory(dir, ec)) continue;
    const fs::path real = fs::canonical(dir, ec);
    // If canonical fails, the unresolved name is kept instead.
    path_ = NormalPath((ec ? dir : real).string());
    return;
  }
  // After 100 failed names, the message carries the last attempt's error.
  throw std::runtime_error("cannot make a temporary directory: " + ec.message());
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Errors are ignored so that the destructor never throws.
  fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(const std::string& name) const {
  return path_ + PathSeparator() + name;
}

}  // namespace blitedit::testing
