// The forms of the atomic save that only fill in its defaults, the same on every platform: the
// system's write, no step reported, and the bytes of a string as one piece.

#include "platform/atomic_save.h"

namespace blitedit {

FileError AtomicSave(const std::string& path, const ByteSource& source) {
  return AtomicSave(path, source, SystemWrite, nullptr);
}

FileError AtomicSave(const std::string& path, const ByteSource& source,
                     const WriteFunction& write) {
  return AtomicSave(path, source, write, nullptr);
}

FileError AtomicSave(const std::string& path, std::string_view bytes) {
  return AtomicSave(path, bytes, SystemWrite);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write) {
  return AtomicSave(path, bytes, write, nullptr);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write,
                     const StepFunction& step) {
  return AtomicSave(
      path, [bytes](const auto& put) { return put(bytes); }, write, step);
}

}  // namespace blitedit
