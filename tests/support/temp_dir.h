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

  // Absolute, with no symbolic link in it and in the directory list's normal form, so that it
  // compares equal to what the file system reports back.
  const std::string& path() const { return path_; }
  // A name in it, joined with the platform's separator as the editor joins them.
  std::string operator/(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace blitedit::testing
