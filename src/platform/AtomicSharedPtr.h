// A shared pointer swapped in one atomic step: std::atomic<std::shared_ptr<T>> where the
// standard library has it, else the same few operations under a lock (the WebAssembly
// compiler's library lacks it).
#pragma once

#include <atomic>
#include <memory>
#include <version>

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
#include <mutex>

template <class T>
class AtomicSharedPtr {
 public:
  AtomicSharedPtr(std::shared_ptr<T> value = nullptr) : value(std::move(value)) {}
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

  std::shared_ptr<T> load() const {
    std::lock_guard<std::mutex> hold(lock);
    return value;
  }
  void store(std::shared_ptr<T> desired) {
    std::lock_guard<std::mutex> hold(lock);
    value = std::move(desired);
  }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::lock_guard<std::mutex> hold(lock);
    if (value == expected) {
      value = std::move(desired);
      return true;
    }
    expected = value;
    return false;
  }

 private:
  mutable std::mutex lock;
  std::shared_ptr<T> value;
};
#endif
