// A choice made at the first call and kept, for the exports whose
// processor copy is chosen then (the DLLs' MT and MTinv, the array
// module's loops): calls that race the first choose the same and store the
// same, so any number of threads may make it at once, and nothing runs at
// load. An atomic, not a function's static, whose guard would bring in the
// C++ runtime.
#ifndef ORVANE_CHOSEN_ONCE_HPP
#define ORVANE_CHOSEN_ONCE_HPP

#include <atomic>

template <class F, F (*choose)()>
F chosen_once() {
  static std::atomic<F> chosen{nullptr};
  F f = chosen.load(std::memory_order_acquire);
  if (!f) {
    f = choose();
    chosen.store(f, std::memory_order_release);
  }
  return f;
}

#endif  // ORVANE_CHOSEN_ONCE_HPP
