// Memory for large arrays of plain values (pixels, layer maps) that start all zero: it comes
// zeroed from calloc, and making the elements writes nothing. A screen-sized picture whose
// block is a mapping of its own then costs pages only where it is written or read; the rest
// stays zero without ever being touched.
//
// NOTE: only memory fresh from the allocator is zero. Growing a vector again within its
// capacity (resize after a shrink) keeps what those elements held before.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class ZeroedAllocator {
  static_assert(std::is_trivial_v<T>, "zeroed memory holds plain values only");

 public:
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 0) n = 1;  // calloc(0) may give null
    void* memory = std::calloc(n, sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

  // A value made without arguments is the zero already there: calloc's memory holds objects
  // of plain types with every byte 0.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using ZeroedVector = std::vector<T, ZeroedAllocator<T>>;
