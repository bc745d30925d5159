#include "model/compact_string.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace blitedit {

namespace {

char* NewBytes(std::size_t capacity) {
  if (capacity > CompactString::max_size()) throw std::length_error("CompactString too long");
  return new char[capacity + 1];
}

}  // namespace

void CompactString::Init(const char* s, size_type n) {
  if (n <= kInPlace) {
    std::memcpy(bytes_, s, n);
    SetInPlace(n);
    return;
  }
  char* p = NewBytes(n);
  std::memcpy(p, s, n);
  p[n] = 0;
  SetHeap(p, n, n);
}

void CompactString::Reallocate(size_type capacity, std::string_view tail) {
  const size_type n = size();
  char* p = NewBytes(capacity);
  std::memcpy(p, data(), n);
  std::memcpy(p + n, tail.data(), tail.size());
  p[n + tail.size()] = 0;
  Free();
  SetHeap(p, n + tail.size(), capacity);
}

CompactString& CompactString::assign(std::string_view s) {
  if (s.size() <= capacity()) {
    std::memmove(data(), s.data(), s.size());
    SetSize(s.size());
    return *this;
  }
  // Made at its size, as a copy is. `s` may be this string's bytes only when it fits above.
  char* p = NewBytes(s.size());
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = 0;
  Free();
  SetHeap(p, s.size(), s.size());
  return *this;
}

CompactString& CompactString::append(std::string_view s) {
  const size_type n = size();
  if (s.size() > max_size() - n) throw std::length_error("CompactString too long");
  const size_type needed = n + s.size();
  if (needed <= capacity()) {
    std::memmove(data() + n, s.data(), s.size());
    SetSize(needed);
    return *this;
  }
  // A string that grows piece by piece doubles its room, so that growing stays linear.
  Reallocate(std::max(needed, std::min(2 * capacity(), max_size())), s);
  return *this;
}

void CompactString::resize(size_type n, char c) {
  const size_type old = size();
  if (n <= old) {
    SetSize(n);
    return;
  }
  reserve(n);
  std::memset(data() + old, c, n - old);
  SetSize(n);
}

CompactString& CompactString::erase(size_type pos, size_type count) {
  const size_type n = size();
  if (pos > n) throw std::out_of_range("CompactString::erase");
  count = std::min(count, n - pos);
  char* d = data();
  std::memmove(d + pos, d + pos + count, n - pos - count);
  SetSize(n - count);
  return *this;
}

void CompactString::reserve(size_type n) {
  if (n > capacity()) Reallocate(n, {});
}

void CompactString::shrink_to_fit() {
  if (!OnHeap()) return;
  const size_type n = size();
  if (n == capacity()) return;
  char* old = HeapData();
  if (n <= kInPlace) {
    std::memcpy(bytes_, old, n);
    SetInPlace(n);
  } else {
    char* p = NewBytes(n);
    std::memcpy(p, old, n + 1);
    SetHeap(p, n, n);
  }
  delete[] old;
}

std::string CompactString::Joined(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b);
  return out;
}

std::ostream& operator<<(std::ostream& os, const CompactString& s) {
  return os << s.view();
}

}  // namespace blitedit
