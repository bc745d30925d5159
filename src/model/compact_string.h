#pragma once
// Two byte strings smaller than std::string, for the texts of a mode, which the table holds a
// million of at a time:
// - CompactString (32 bytes, a name) keeps up to 31 bytes in place, so the usual names need no
//   allocation of their own; std::string keeps only 15 bytes in place in the same 32.
// - ThinString (8 bytes, comments, which most modes lack) is one pointer: no block when empty,
//   else one heap block that holds the size, the capacity and the bytes.
// Both have the part of std::string's interface the program uses, and convert to
// std::string_view and std::string, so a mode's texts read as strings do. Each keeps a NUL after
// its bytes. Values may hold NUL bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace blitedit {

// What both strings share, written once over each one's data(), size(), append() and resize().
template <typename S>
class StringLike {
 public:
  using value_type = char;
  using size_type = std::size_t;
  using iterator = char*;
  using const_iterator = const char*;
  static constexpr size_type npos = std::string_view::npos;

  size_type length() const noexcept { return Self().size(); }
  bool empty() const noexcept { return Self().size() == 0; }
  const char* c_str() const noexcept { return Self().data(); }
  iterator begin() noexcept { return Self().data(); }
  iterator end() noexcept { return Self().data() + Self().size(); }
  const_iterator begin() const noexcept { return Self().data(); }
  const_iterator end() const noexcept { return Self().data() + Self().size(); }
  char& operator[](size_type i) noexcept { return Self().data()[i]; }
  const char& operator[](size_type i) const noexcept { return Self().data()[i]; }

  std::string_view view() const noexcept { return {Self().data(), Self().size()}; }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: reads as a string
  operator std::string() const { return std::string(view()); }   // NOLINT

  S& operator+=(std::string_view s) { return Self().append(s); }
  S& operator+=(char c) { return Self().append(std::string_view(&c, 1)); }
  void push_back(char c) { Self().append(std::string_view(&c, 1)); }
  // As std::string's: the room stays, and only shrink_to_fit gives it back.
  void clear() noexcept { Self().resize(0); }
  S& erase(size_type pos = 0, size_type count = npos);
  // Each may be given a view of this string's own bytes; growing doubles the room, so that a
  // string grown piece by piece grows in linear time.
  S& append(std::string_view s);
  void resize(size_type n, char c = '\0');
  void reserve(size_type n);

  bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
  bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }

  friend bool operator==(const S& a, const S& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const S& a, std::string_view b) noexcept { return a.view() == b; }
  friend std::string operator+(const S& a, const S& b) { return Joined(a.view(), b.view()); }
  friend std::string operator+(const S& a, std::string_view b) { return Joined(a.view(), b); }
  friend std::string operator+(std::string_view a, const S& b) { return Joined(a, b.view()); }

 protected:
  // Sizes beyond this are refused with std::length_error, as std::string refuses its own.
  static constexpr size_type kMaxSize = (std::size_t{1} << 62) - 1;
  static char* NewBytes(size_type n);  // room for n bytes and the NUL

 private:
  const S& Self() const noexcept { return static_cast<const S&>(*this); }
  S& Self() noexcept { return static_cast<S&>(*this); }
  static std::string Joined(std::string_view a, std::string_view b);
};

// In place, the last byte holds 31 minus the size, which is 0, the terminating NUL, for a
// string of 31 bytes. On the heap, the first 24 bytes hold the pointer, the size and the
// capacity, and the last byte is 0x80.
class CompactString : public StringLike<CompactString> {
  friend class StringLike<CompactString>;  // appends and resizes through SetSize and Reallocate

 public:
  static constexpr size_type kInPlace = 31;

  CompactString() noexcept { SetInPlace(0); }
  // Explicit, so that a mixed comparison or "+" has one reading: through std::string_view.
  explicit CompactString(std::string_view s) { Init(s); }
  explicit CompactString(const char* s) { Init(s); }
  CompactString(const CompactString& other) : StringLike() { Init(other.view()); }
  CompactString(CompactString&& other) noexcept : StringLike() {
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
  CompactString& operator=(const char* s) { return assign(s); }

  size_type size() const noexcept { return OnHeap() ? Word(kSizeAt) : kInPlace - bytes_[kTagAt]; }
  size_type capacity() const noexcept { return OnHeap() ? Word(kCapacityAt) : kInPlace; }
  static constexpr size_type max_size() noexcept { return kMaxSize; }
  const char* data() const noexcept { return OnHeap() ? HeapData() : InPlaceData(); }
  char* data() noexcept { return OnHeap() ? HeapData() : InPlaceData(); }

  // May be given a view of this string's own bytes.
  CompactString& assign(std::string_view s);
  void shrink_to_fit();
  void swap(CompactString& other) noexcept {
    unsigned char t[sizeof bytes_];
    std::memcpy(t, bytes_, sizeof bytes_);
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memcpy(other.bytes_, t, sizeof bytes_);
  }

 private:
  static constexpr std::size_t kSizeAt = 8;
  static constexpr std::size_t kCapacityAt = 16;
  static constexpr std::size_t kTagAt = 31;
  static constexpr unsigned char kOnHeap = 0x80;

  bool OnHeap() const noexcept { return bytes_[kTagAt] == kOnHeap; }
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
    bytes_[n] = 0;  // for n = 31 this is the tag itself, 0
    bytes_[kTagAt] = static_cast<unsigned char>(kInPlace - n);
  }
  void SetHeap(char* p, size_type n, size_type capacity) noexcept {
    std::memcpy(bytes_, &p, sizeof p);
    SetWord(kSizeAt, n);
    SetWord(kCapacityAt, capacity);
    bytes_[kTagAt] = kOnHeap;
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
  void Init(std::string_view s);
  void Free() noexcept {
    if (OnHeap()) delete[] HeapData();
  }
  // Moves the bytes to a heap block of `capacity` (at least the size), then appends `tail`,
  // which may lie in the old bytes.
  void Reallocate(size_type capacity, std::string_view tail);

  alignas(8) unsigned char bytes_[32];
};

// The block: the size (8 bytes), the capacity (8 bytes), the bytes and a NUL.
class ThinString : public StringLike<ThinString> {
  friend class StringLike<ThinString>;  // appends and resizes through SetSize and Reallocate

 public:
  ThinString() noexcept = default;
  explicit ThinString(std::string_view s) { Init(s); }
  explicit ThinString(const char* s) { Init(s); }
  ThinString(const ThinString& other) : StringLike() { Init(other.view()); }
  ThinString(ThinString&& other) noexcept : StringLike(), block_(other.block_) {
    other.block_ = nullptr;
  }
  ~ThinString() { delete[] block_; }

  ThinString& operator=(const ThinString& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  ThinString& operator=(ThinString&& other) noexcept {
    if (this != &other) {
      delete[] block_;
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  ThinString& operator=(std::string_view s) { return assign(s); }
  ThinString& operator=(const char* s) { return assign(s); }

  size_type size() const noexcept { return block_ ? Word(kSizeAt) : 0; }
  size_type capacity() const noexcept { return block_ ? Word(kCapacityAt) : 0; }
  static constexpr size_type max_size() noexcept { return kMaxSize - kHeader; }
  const char* data() const noexcept { return block_ ? block_ + kHeader : kNone; }
  char* data() noexcept { return block_ ? block_ + kHeader : const_cast<char*>(kNone); }

  // May be given a view of this string's own bytes.
  ThinString& assign(std::string_view s);
  void shrink_to_fit();
  void swap(ThinString& other) noexcept {
    char* t = block_;
    block_ = other.block_;
    other.block_ = t;
  }

 private:
  static constexpr std::size_t kSizeAt = 0;
  static constexpr std::size_t kCapacityAt = 8;
  static constexpr std::size_t kHeader = 16;
  static constexpr const char* kNone = "";  // the bytes of the empty string without a block

  std::uint64_t Word(std::size_t at) const noexcept {
    std::uint64_t w;
    std::memcpy(&w, block_ + at, sizeof w);
    return w;
  }
  void SetWord(std::size_t at, std::uint64_t w) noexcept { std::memcpy(block_ + at, &w, sizeof w); }
  void SetSize(size_type n) noexcept {
    if (!block_) return;
    SetWord(kSizeAt, n);
    block_[kHeader + n] = 0;
  }
  void Init(std::string_view s);
  // Moves the bytes to a new block of `capacity` (at least the size), then appends `tail`,
  // which may lie in the old block.
  void Reallocate(size_type capacity, std::string_view tail);

  char* block_ = nullptr;
};

inline void swap(CompactString& a, CompactString& b) noexcept {
  a.swap(b);
}
inline void swap(ThinString& a, ThinString& b) noexcept {
  a.swap(b);
}

std::ostream& operator<<(std::ostream& os, const CompactString& s);
std::ostream& operator<<(std::ostream& os, const ThinString& s);

}  // namespace blitedit
