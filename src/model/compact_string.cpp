/*
 * Implements the growing, copying and shrinking of both strings. StringLike's erase, append,
 * resize and reserve work only through each string's size, capacity, data, SetSize and Reallocate.
 * The two sections below then supply the layouts: bytes in the object or in a heap block whose
 * pointer, size and capacity sit in the object, or one block with its size and capacity in a
 * header.
 */
#include "model/compact_string.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace blitedit {

namespace {

// The capacity of a string that must hold `needed` bytes and now has room for `capacity`: a
// string that grows piece by piece doubles its room, so that growing stays linear.
std::size_t Grown(std::size_t needed, std::size_t capacity, std::size_t most) {
  // With needed 40 and capacity 32 the room becomes 64; with needed 100 it becomes 100, since
  // doubling would not hold it.
  return std::max(needed, std::min(2 * capacity, most));
}

// memmove that may be given a view without bytes, whose data() may be null.
void Move(char* to, std::string_view from) {
  if (!from.empty()) std::memmove(to, from.data(), from.size());
}

}  // namespace

template <typename S>
char* StringLike<S>::NewBytes(size_type n) {
  // n counts the bytes without the NUL; the check comes first, so n + 1 cannot overflow.
  if (n > kMaxSize) throw std::length_error("string too long");
  return new char[n + 1];
}

template <typename S>
S& StringLike<S>::erase(size_type pos, size_type count) {
  S& s = Self();
  const size_type n = s.size();
  if (pos > n) throw std::out_of_range("erase past the end of a string");
  // A pos equal to the size erases nothing, and npos is cut down to the bytes up to the end.
  count = std::min(count, n - pos);
  char* d = s.data();
  std::memmove(d + pos, d + pos + count, n - pos - count);
  // Shrinking only sets the size and its NUL, so the room stays.
  s.resize(n - count);
  return s;
}

template <typename S>
S& StringLike<S>::append(std::string_view s) {
  S& self = Self();
  const size_type n = self.size();
  // Tested as a subtraction so that n + s.size() cannot overflow before the comparison.
  if (s.size() > self.max_size() - n) throw std::length_error("string too long");
  if (n + s.size() <= self.capacity()) {
    Move(self.data() + n, s);
    self.SetSize(n + s.size());
  } else {
    // Reallocate copies the old bytes before it frees them and only then appends s, so s may still
    // lie in the old bytes.
    self.Reallocate(Grown(n + s.size(), self.capacity(), self.max_size()), s);
  }
  return self;
}

template <typename S>
void StringLike<S>::resize(size_type n, char c) {
  S& self = Self();
  const size_type old = self.size();
  if (n > old) {
    // reserve grows the room to exactly n, not doubled, before the new bytes are filled with c.
    reserve(n);
    std::memset(self.data() + old, c, n - old);
  }
  self.SetSize(n);
}

template <typename S>
void StringLike<S>::reserve(size_type n) {
  if (n > Self().capacity()) Self().Reallocate(n, {});
}

template <typename S>
std::string StringLike<S>::Joined(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b);
  return out;
}

// The members are defined only in this file, so each string's uses link against these
// instantiations.
template class StringLike<CompactString>;
template class StringLike<ThinString>;

// ---- CompactString -------------------------------------------------------------------------

void CompactString::Init(std::string_view s) {
  // A 10-byte name stays in the object with 21 in its tag byte.
  if (s.size() <= kInPlace) {
    Move(InPlaceData(), s);
    SetInPlace(s.size());
    return;
  }
  // A heap string is made with its capacity equal to its size.
  char* p = NewBytes(s.size());
  Move(p, s);
  p[s.size()] = 0;
  SetHeap(p, s.size(), s.size());
}

void CompactString::Reallocate(size_type capacity, std::string_view tail) {
  const size_type n = size();
  char* p = NewBytes(capacity);
  // The old bytes, and a tail lying in them, are copied before Free releases them.
  std::memcpy(p, data(), n);
  Move(p + n, tail);
  p[n + tail.size()] = 0;
  Free();
  SetHeap(p, n + tail.size(), capacity);
}

CompactString& CompactString::assign(std::string_view s) {
  if (s.size() <= capacity()) {
    Move(data(), s);
    SetSize(s.size());
    return *this;
  }
  // Made at its size, as a copy is. `s` may be this string's bytes only when it fits above.
  char* p = NewBytes(s.size());
  Move(p, s);
  p[s.size()] = 0;
  Free();
  SetHeap(p, s.size(), s.size());
  return *this;
}

void CompactString::shrink_to_fit() {
  if (!OnHeap()) return;
  const size_type n = size();
  if (n == capacity()) return;
  // The pointer is kept first, because moving the bytes into the object overwrites it.
  char* old = HeapData();
  // A heap string of 20 bytes in a block of 64 moves back into the object with tag 11.
  if (n <= kInPlace) {
    std::memcpy(bytes_, old, n);
    SetInPlace(n);
  } else {
    char* p = NewBytes(n);
    // n + 1 bytes, so that the NUL comes along.
    std::memcpy(p, old, n + 1);
    SetHeap(p, n, n);
  }
  delete[] old;
}

// ---- ThinString ----------------------------------------------------------------------------

void ThinString::Init(std::string_view s) {
  // An empty string keeps no block; data() then gives kNone.
  if (s.empty()) return;
  block_ = NewBytes(kHeader + s.size());
  SetWord(kCapacityAt, s.size());
  Move(block_ + kHeader, s);
  SetSize(s.size());
}

void ThinString::Reallocate(size_type capacity, std::string_view tail) {
  const size_type n = size();
  char* p = NewBytes(kHeader + capacity);
  Move(p + kHeader, view());
  Move(p + kHeader + n, tail);
  delete[] block_;
  block_ = p;
  SetWord(kCapacityAt, capacity);
  SetSize(n + tail.size());
}

ThinString& ThinString::assign(std::string_view s) {
  if (s.size() <= capacity()) {
    // Without a block the capacity is 0, so only an empty s gets here and there is nothing to
    // copy.
    if (block_) Move(data(), s);
    SetSize(s.size());
    return *this;
  }
  // Made at its size, as a copy is. `s` may be this string's bytes only when it fits above.
  char* p = NewBytes(kHeader + s.size());
  Move(p + kHeader, s);
  delete[] block_;
  block_ = p;
  SetWord(kCapacityAt, s.size());
  SetSize(s.size());
  return *this;
}

void ThinString::shrink_to_fit() {
  if (!block_) return;
  const size_type n = size();
  // An empty string gives up its whole block; a size of 5 in a capacity of 40 moves to a block of
  // exactly 5.
  if (n == 0) {
    delete[] block_;
    block_ = nullptr;
  } else if (n < capacity()) {
    Reallocate(n, {});
  }
}

// Through view(), so that NUL bytes within the value are written too.
std::ostream& operator<<(std::ostream& os, const CompactString& s) {
  return os << s.view();
}
std::ostream& operator<<(std::ostream& os, const ThinString& s) {
  return os << s.view();
}

}  // namespace blitedit
