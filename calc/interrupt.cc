#include "interrupt.h"

namespace kelvaro {

namespace {
thread_local InterruptCheck installed = nullptr;
}  // namespace

InterruptibleBy::InterruptibleBy(InterruptCheck check) noexcept : outer_(installed) {
  installed = check;
}

InterruptibleBy::~InterruptibleBy() { installed = outer_; }

void AskInterrupt() {
  if (installed != nullptr && installed()) throw Interrupted();
}

}  // namespace kelvaro
