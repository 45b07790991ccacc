// SpscQueue: a fixed-capacity, lock-free queue for one producer thread and one consumer
// thread. Neither side allocates, locks or waits: a full queue refuses the push and an empty
// one the pop, which is what the audio thread needs (it must never stall on the main thread).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

template <class T, std::size_t Capacity>
class SpscQueue {
  static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

 public:
  // Producer side.
  bool TryPush(const T& item) {
    const std::size_t at = tail.load(std::memory_order_relaxed);
    if (at - head.load(std::memory_order_acquire) == Capacity) return false;
    slots[at & (Capacity - 1)] = item;
    tail.store(at + 1, std::memory_order_release);
    return true;
  }

  // Consumer side.
  bool TryPop(T& item) {
    const std::size_t at = head.load(std::memory_order_relaxed);
    if (at == tail.load(std::memory_order_acquire)) return false;
    item = slots[at & (Capacity - 1)];
    head.store(at + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> slots{};
  // Apart, so the two threads do not fight over one cache line.
  alignas(64) std::atomic<std::size_t> head{0};  // next to pop; written by the consumer
  alignas(64) std::atomic<std::size_t> tail{0};  // next to push; written by the producer
};
