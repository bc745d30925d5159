#pragma once
// Files that are not regular files, for the tests that the editor neither reads nor replaces
// them: a FIFO, a character device (a copy of /dev/null, which only root may make) and a bound
// AF_UNIX socket.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <string>

namespace blitedit::testing {

enum class Special { kFifo, kCharDevice, kSocket };

inline const char* Describe(Special kind) {
  switch (kind) {
    case Special::kFifo:
      return "Is a named pipe (FIFO), not a regular file";
    case Special::kCharDevice:
      return "Is a character device, not a regular file";
    case Special::kSocket:
      return "Is a socket, not a regular file";
  }
  return "";
}

// Makes one at `path`. Returns "" or why it could not be made, for the caller to skip.
inline std::string MakeSpecial(Special kind, const std::string& path) {
  switch (kind) {
    case Special::kFifo:
      if (::mkfifo(path.c_str(), 0644) != 0) return std::strerror(errno);
      return "";
    case Special::kCharDevice:
      if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return std::string("mknod: ") + std::strerror(errno);
      return "";
    case Special::kSocket: {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      if (path.size() >= sizeof addr.sun_path) return "socket path too long";
      std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (fd < 0) return std::strerror(errno);
      // The socket's file stays after its descriptor is closed.
      const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
      const int err = errno;
      ::close(fd);
      return bound == 0 ? "" : std::strerror(err);
    }
  }
  return "unknown kind";
}

// What a file is, to see that it is still the same thing afterwards.
struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
  mode_t mode = 0;
  dev_t rdev = 0;
  bool operator==(const Identity&) const = default;
};

inline Identity IdentityOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_mode, st.st_rdev};
}

// Runs `f`, which would wait for a writer if the code under test opened the FIFO at `fifo`
// for reading. After two seconds a writer opens and closes it, so that such a fault fails the
// test instead of hanging it. Returns whether `f` finished before that.
template <class F>
bool FinishesWithoutWaitingOn(const std::string& fifo, F f) {
  auto done = std::async(std::launch::async, std::move(f));
  if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) {
    done.get();
    return true;
  }
  const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  done.get();
  return false;
}

}  // namespace blitedit::testing
