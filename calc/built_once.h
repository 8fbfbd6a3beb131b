#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace kelvaro {

// A value built on its first use, which it then owns, safe to ask from
// several threads at once and without a lock: threads that ask at once may
// each build one, and one atomic exchange makes one of them the value. Once
// built, a use is one load. Movable, as its owner is; moving it while another
// thread asks is a race, as for any object.
template <typename T>
class BuiltOnce {
 public:
  BuiltOnce() = default;
  BuiltOnce(BuiltOnce&& other) noexcept : value_(other.value_.exchange(nullptr)) {}
  BuiltOnce& operator=(BuiltOnce&& other) noexcept {
    Owned(value_.exchange(other.value_.exchange(nullptr)));
    return *this;
  }
  ~BuiltOnce() { Owned(value_.load()); }

  // Returns: the value, or null before it is built.
  const T* Peek() const { return value_.load(std::memory_order_acquire); }

  // Returns: the value, built by `build()` (which returns a T) if it is
  // not yet.
  template <typename Build>
  const T& Get(Build&& build) const {
    if (const T* value = Peek()) [[likely]]
      return *value;
    auto built = std::make_unique<const T>(std::forward<Build>(build)());
    const T* first = nullptr;
    if (value_.compare_exchange_strong(first, built.get(), std::memory_order_acq_rel)) {
      return *built.release();
    }
    return *first;  // another thread's, built at the same time
  }

 private:
  // Frees a value this held.
  static void Owned(const T* value) { std::unique_ptr<const T> freed(value); }

  mutable std::atomic<const T*> value_{nullptr};
};

}  // namespace kelvaro
