#pragma once
// A directory of the test's own under the system's temporary directory, removed with
// everything in it when the object goes.

#include <string>

namespace blitedit::testing {

class TempDir {
 public:
  // Throws std::runtime_error when the directory cannot be made.
  explicit TempDir(const std::string& prefix = "blitedit-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Absolute, with no symbolic link in it, so that it compares equal to what the file system
  // reports back.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace blitedit::testing
