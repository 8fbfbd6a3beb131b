#pragma once

#include <cstddef>
#include <exception>

namespace kelvaro {

// How a long loop stops when its caller is asked to (a query cancelled,
// Ctrl-C) without the caller's own way of stopping (PostgreSQL's longjmp, a
// Python exception) crossing C++ frames. For the scope of a call, the
// caller installs a check (InterruptibleBy); the loops over a calendar's
// rows and days ask it every few thousand steps (PollInterrupt) and, told
// to stop, throw Interrupted, which unwinds every frame as any exception
// does. The caller catches it and stops its own way. A thread with no check
// installed is never asked.

struct Interrupted : std::exception {
  const char* what() const noexcept override { return "interrupted"; }
};

// Returns: whether the caller is asked to stop. Called on the thread that
// installed it.
using InterruptCheck = bool (*)();

// Installs `check` on this thread for the object's life, then restores the
// one before (none: nullptr).
class InterruptibleBy {
 public:
  explicit InterruptibleBy(InterruptCheck check) noexcept;
  ~InterruptibleBy();
  InterruptibleBy(const InterruptibleBy&) = delete;
  InterruptibleBy& operator=(const InterruptibleBy&) = delete;

 private:
  InterruptCheck outer_;
};

// Asks this thread's check, if any, on every 4096th `step` (a loop's
// counter): cheap enough for a loop over days.
// Throws: Interrupted, where the check says to stop.
void AskInterrupt();
inline void PollInterrupt(std::size_t step) {
  if (step % 4096 == 0) [[unlikely]]
    AskInterrupt();
}

}  // namespace kelvaro
