// Reading a file, the same on every platform over the platform's FileReader.

#include "platform/read_file.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace blitedit {

FileError RoomFor(std::uint64_t size) {
  // The request goes through a pointer that the compiler cannot see through, so that it is made.
  static void* (*volatile const allocate)(std::size_t) = std::malloc;
  if (size > std::numeric_limits<std::size_t>::max()) return OutOfMemoryError();
  void* room = allocate(static_cast<std::size_t>(size));
  if (room == nullptr) return OutOfMemoryError();
  std::free(room);
  return {};
}

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  FileReader file;
  if (FileError err = file.Open(path)) return err;
  try {
    char buf[1 << 16];
    while (const std::size_t got = file.Read(buf, sizeof buf)) bytes.append(buf, got);
  } catch (const std::bad_alloc&) {
    std::string().swap(bytes);
    return OutOfMemoryError();
  } catch (const std::length_error&) {
    std::string().swap(bytes);
    return OutOfMemoryError();
  }
  if (file.Error()) std::string().swap(bytes);
  return file.Error();
}

}  // namespace blitedit
