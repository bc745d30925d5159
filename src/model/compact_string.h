#pragma once
// A byte string of 24 bytes that keeps up to 23 bytes in place, for the texts of a mode: most
// names and short comments then need no allocation of their own, where std::string keeps only
// 15 bytes in place in 32. It has the part of std::string's interface the program uses, and
// converts to std::string_view and std::string, so a mode's texts read as strings do.
//
// In place, the last byte holds 23 minus the size, which is 0, the terminating NUL, for a
// string of 23 bytes. On the heap, the bytes hold the pointer, the size and the capacity, and
// the capacity's top bit (the last byte on a little-endian machine) marks the heap.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace blitedit {

class CompactString {
 public:
  using value_type = char;
  using size_type = std::size_t;
  using iterator = char*;
  using const_iterator = const char*;
  static constexpr size_type npos = std::string_view::npos;
  static constexpr size_type kInPlace = 23;

  CompactString() noexcept { SetInPlace(0); }
  // Explicit, so that a mixed comparison or "+" has one reading: through std::string_view.
  explicit CompactString(std::string_view s) { Init(s.data(), s.size()); }
  explicit CompactString(const char* s) : CompactString(std::string_view(s)) {}
  CompactString(const CompactString& other) { Init(other.data(), other.size()); }
  CompactString(CompactString&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.SetInPlace(0);
  }
  ~CompactString() { Free(); }

  CompactString& operator=(const CompactString& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  CompactString& operator=(CompactString&& other) noexcept {
    if (this != &other) {
      Free();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.SetInPlace(0);
    }
    return *this;
  }
  CompactString& operator=(std::string_view s) { return assign(s); }
  CompactString& operator=(const char* s) { return assign(std::string_view(s)); }

  size_type size() const noexcept { return OnHeap() ? Word(kSizeAt) : kInPlace - bytes_[kTagAt]; }
  size_type length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  size_type capacity() const noexcept {
    return OnHeap() ? Word(kCapacityAt) & ~kHeapBit : kInPlace;
  }
  static constexpr size_type max_size() noexcept { return kMaxSize; }

  const char* data() const noexcept { return OnHeap() ? HeapData() : InPlaceData(); }
  char* data() noexcept { return OnHeap() ? HeapData() : InPlaceData(); }
  const char* c_str() const noexcept { return data(); }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size(); }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size(); }
  char& operator[](size_type i) noexcept { return data()[i]; }
  const char& operator[](size_type i) const noexcept { return data()[i]; }

  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: reads as a string
  operator std::string() const { return std::string(view()); }   // NOLINT

  // Each may be given a view of this string's own bytes.
  CompactString& assign(std::string_view s);
  CompactString& append(std::string_view s);
  CompactString& operator+=(std::string_view s) { return append(s); }
  CompactString& operator+=(char c) { return append(std::string_view(&c, 1)); }
  void push_back(char c) { append(std::string_view(&c, 1)); }

  // As std::string's: the room stays, and only shrink_to_fit gives it back.
  void clear() noexcept { SetSize(0); }
  void resize(size_type n, char c = '\0');
  CompactString& erase(size_type pos = 0, size_type count = npos);
  void reserve(size_type n);
  void shrink_to_fit();
  void swap(CompactString& other) noexcept {
    unsigned char t[sizeof bytes_];
    std::memcpy(t, bytes_, sizeof bytes_);
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memcpy(other.bytes_, t, sizeof bytes_);
  }

  bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
  bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }

  friend bool operator==(const CompactString& a, const CompactString& b) noexcept {
    return a.view() == b.view();
  }
  friend bool operator==(const CompactString& a, std::string_view b) noexcept {
    return a.view() == b;
  }
  friend std::string operator+(const CompactString& a, const CompactString& b) {
    return Joined(a.view(), b.view());
  }
  friend std::string operator+(const CompactString& a, std::string_view b) {
    return Joined(a.view(), b);
  }
  friend std::string operator+(std::string_view a, const CompactString& b) {
    return Joined(a, b.view());
  }

 private:
  static_assert(std::endian::native == std::endian::little,
                "the heap mark is the capacity's top bit, read as the last byte");
  static constexpr std::size_t kSizeAt = 8;
  static constexpr std::size_t kCapacityAt = 16;
  static constexpr std::size_t kTagAt = 23;
  static constexpr std::uint64_t kHeapBit = std::uint64_t{1} << 63;
  static constexpr size_type kMaxSize = (std::size_t{1} << 62) - 1;

  static std::string Joined(std::string_view a, std::string_view b);

  bool OnHeap() const noexcept { return (bytes_[kTagAt] & 0x80) != 0; }
  std::uint64_t Word(std::size_t at) const noexcept {
    std::uint64_t w;
    std::memcpy(&w, bytes_ + at, sizeof w);
    return w;
  }
  void SetWord(std::size_t at, std::uint64_t w) noexcept { std::memcpy(bytes_ + at, &w, sizeof w); }
  char* HeapData() const noexcept {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  char* InPlaceData() noexcept { return reinterpret_cast<char*>(bytes_); }
  const char* InPlaceData() const noexcept { return reinterpret_cast<const char*>(bytes_); }

  // An in-place string of size n (its bytes already there), with its NUL.
  void SetInPlace(size_type n) noexcept {
    bytes_[n] = 0;  // for n = 23 this is the tag itself, 0
    bytes_[kTagAt] = static_cast<unsigned char>(kInPlace - n);
  }
  void SetHeap(char* p, size_type n, size_type capacity) noexcept {
    std::memcpy(bytes_, &p, sizeof p);
    SetWord(kSizeAt, n);
    SetWord(kCapacityAt, capacity | kHeapBit);
  }
  // The size set within the capacity, with the NUL after it.
  void SetSize(size_type n) noexcept {
    if (OnHeap()) {
      SetWord(kSizeAt, n);
      HeapData()[n] = 0;
    } else {
      SetInPlace(n);
    }
  }
  void Init(const char* s, size_type n);
  void Free() noexcept {
    if (OnHeap()) delete[] HeapData();
  }
  // Moves the bytes to a heap block of `capacity` (at least the size), then appends `tail`,
  // which may lie in the old bytes.
  void Reallocate(size_type capacity, std::string_view tail);

  alignas(8) unsigned char bytes_[24];
};

inline void swap(CompactString& a, CompactString& b) noexcept {
  a.swap(b);
}

std::ostream& operator<<(std::ostream& os, const CompactString& s);

}  // namespace blitedit
