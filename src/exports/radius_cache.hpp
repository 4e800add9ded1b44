// The last standard parallel's radius, kept per thread: a host that
// converts many points at one parallel pays for C0 and K once. The radius
// is a function of the parallel's bits and the ellipsoid code alone, so a
// kept one is the one the call would compute: no result changes, and no
// state is observable.
//
// One slot per thread and direction, in the thread's static TLS block
// (initial-exec: no allocation, no call to find it, even in a module
// loaded by dlopen). A signal handler may call in the middle of a call
// and find the slot half written, or write it while its call reads: so
// the slot carries a generation, odd while it is written, and a reader
// takes a kept radius only if the generation was even and the same
// before and after its reads; a writer writes only if no write is under
// way (the interrupted one finishes it) and none came between its read of
// the generation and its own (a handler's entry stands). Every field is a
// relaxed atomic, ordered against the handler by signal fences: plain
// loads and stores.
//
// Where threads have no such TLS (MinGW's is emulated, and allocates) the
// radius is computed on every call, as before.
#ifndef ORVANE_RADIUS_CACHE_HPP
#define ORVANE_RADIUS_CACHE_HPP

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANE_RADIUS_CACHE 1
#define ORVANE_THREAD_SLOT thread_local __attribute__((tls_model("initial-exec")))
#else
#define ORVANE_RADIUS_CACHE 0
#define ORVANE_THREAD_SLOT
#endif

namespace orvane_exports {

template <class Radius>
struct RadiusSlot {
  static_assert(std::is_trivially_copyable<Radius>::value, "a radius is copied as its bytes");
  static constexpr int words = (sizeof(Radius) + 7) / 8;
  std::atomic<std::uint32_t> generation;
  // The parallel's bits, and the code with bit 32 set (0: empty).
  std::atomic<std::uint64_t> parallel, code;
  std::atomic<std::uint64_t> radius[words];
};

inline std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

template <class Radius, Radius (*compute)(double, std::int32_t)>
inline Radius cached_radius(RadiusSlot<Radius> &slot, double parallel, std::int32_t code) {
#if ORVANE_RADIUS_CACHE
  constexpr auto relaxed = std::memory_order_relaxed;
  constexpr int words = RadiusSlot<Radius>::words;
  const std::uint64_t key = bits_of(parallel);
  const std::uint64_t tag = std::uint64_t(std::uint32_t(code)) | (std::uint64_t(1) << 32);
  const std::uint32_t generation = slot.generation.load(relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if ((generation & 1) == 0 && slot.parallel.load(relaxed) == key &&
      slot.code.load(relaxed) == tag) {
    std::uint64_t kept[words];
    for (int i = 0; i < words; ++i) kept[i] = slot.radius[i].load(relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (slot.generation.load(relaxed) == generation) {
      Radius r;
      std::memcpy(&r, kept, sizeof r);
      return r;
    }
  }
  const Radius r = compute(parallel, code);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if ((generation & 1) == 0 && slot.generation.load(relaxed) == generation) {
    std::uint64_t words_of[words] = {};
    std::memcpy(words_of, &r, sizeof r);
    slot.generation.store(generation + 1, relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.parallel.store(key, relaxed);
    slot.code.store(tag, relaxed);
    for (int i = 0; i < words; ++i) slot.radius[i].store(words_of[i], relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.generation.store(generation + 2, relaxed);
  }
  return r;
#else
  (void)slot;
  return compute(parallel, code);
#endif
}

}  // namespace orvane_exports

#endif  // ORVANE_RADIUS_CACHE_HPP
