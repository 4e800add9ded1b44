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
// On Windows, whose MinGW thread_local is emulated (and allocates), the
// same slot is a handful of the system's TLS slots (TlsAlloc, at the first
// call, by whichever thread claims them: the others compute meanwhile),
// one pointer-sized word each, read and written by TlsGetValue and
// TlsSetValue with the thread's last-error code put back, which
// TlsGetValue clears and a host may be about to read. The DLL frees them
// when it is unloaded (dispatch_windows.cpp). Elsewhere (WebAssembly,
// without threads or TLS) the radius is computed on every call.
#ifndef ORVANE_RADIUS_CACHE_HPP
#define ORVANE_RADIUS_CACHE_HPP

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANE_RADIUS_CACHE 1
#define ORVANE_THREAD_SLOT thread_local __attribute__((tls_model("initial-exec")))
#elif defined(_WIN32)
#define ORVANE_RADIUS_CACHE 2
#define ORVANE_THREAD_SLOT
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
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

#if ORVANE_RADIUS_CACHE == 2
// The system's TLS slots of one direction: `words` indices, claimed once.
struct SystemSlots {
  static constexpr int most = 12;
  std::atomic<int> state;  // 0 none yet, 1 being claimed, 2 ready, 3 none to be had
  int words;               // how many, once ready
  DWORD index[most];
};
// (one per direction in the module, whichever copy calls: inline variables)
inline SystemSlots forward_system_slots, inverse_system_slots;

// The slots, once claimed; false while another thread claims them, or if
// the system has too few.
inline bool claimed(SystemSlots &slots, int words) {
  int state = slots.state.load(std::memory_order_acquire);
  if (state == 0 && slots.state.compare_exchange_strong(state, 1, std::memory_order_acq_rel)) {
    int got = 0;
    while (got < words && (slots.index[got] = TlsAlloc()) != TLS_OUT_OF_INDEXES) ++got;
    if (got < words) {
      while (got > 0) TlsFree(slots.index[--got]);
      slots.state.store(3, std::memory_order_release);
      return false;
    }
    slots.words = words;
    slots.state.store(2, std::memory_order_release);
    return true;
  }
  return state == 2;
}

inline void release(SystemSlots &slots) {
  if (slots.state.load(std::memory_order_acquire) != 2) return;
  for (int i = 0; i < slots.words; ++i) TlsFree(slots.index[i]);
  slots.state.store(0, std::memory_order_release);
}
#endif

inline std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

template <class Radius, Radius (*compute)(double, std::int32_t)>
inline Radius cached_radius_elf(RadiusSlot<Radius> &slot, double parallel, std::int32_t code) {
#if ORVANE_RADIUS_CACHE == 1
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

#if ORVANE_RADIUS_CACHE == 2
// The words of one direction's slot in the system's TLS: the generation,
// the code with a bit above it (0: empty; on 32-bit Windows the code
// alone, with the generation's word telling an empty slot), the
// parallel's bits and the radius's bytes.
template <class Radius>
struct SystemLayout {
  using Word = std::uintptr_t;
  static constexpr int parallel_words = int(sizeof(double) / sizeof(Word));
  static constexpr int radius_words = int((sizeof(Radius) + sizeof(Word) - 1) / sizeof(Word));
  static constexpr int words = 2 + parallel_words + radius_words;
  static_assert(words <= SystemSlots::most, "a radius fits the slots");
};

template <class Radius, Radius (*compute)(double, std::int32_t)>
inline Radius cached_radius_system(SystemSlots &slots, double parallel, std::int32_t code) {
  using L = SystemLayout<Radius>;
  using Word = typename L::Word;
  if (!claimed(slots, L::words)) return compute(parallel, code);
  const DWORD last_error = GetLastError();
  const auto get = [&](int i) { return Word(TlsGetValue(slots.index[i])); };
  const auto put = [&](int i, Word w) { TlsSetValue(slots.index[i], reinterpret_cast<void *>(w)); };
  Word key[L::parallel_words];
  std::memcpy(key, &parallel, sizeof parallel);
  // (the code, and a generation word that is never 0 once written: an
  // empty slot's words are all 0)
  const Word tag = Word(std::uint32_t(code));
  const Word generation = get(0);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  bool hit = generation != 0 && (generation & 1) == 0 && get(1) == tag;
  for (int i = 0; hit && i < L::parallel_words; ++i) hit = get(2 + i) == key[i];
  if (hit) {
    Word kept[L::radius_words];
    for (int i = 0; i < L::radius_words; ++i) kept[i] = get(2 + L::parallel_words + i);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (get(0) == generation) {
      Radius r;
      std::memcpy(&r, kept, sizeof r);
      SetLastError(last_error);
      return r;
    }
  }
  const Radius r = compute(parallel, code);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if ((generation & 1) == 0 && get(0) == generation) {
    Word words_of[L::radius_words] = {};
    std::memcpy(words_of, &r, sizeof r);
    // (generations 2, 4, ...: 0 is the empty slot's)
    const Word next = generation + 2 == 0 ? 2 : generation + 2;
    put(0, generation + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    put(1, tag);
    for (int i = 0; i < L::parallel_words; ++i) put(2 + i, key[i]);
    for (int i = 0; i < L::radius_words; ++i) put(2 + L::parallel_words + i, words_of[i]);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    put(0, next);
  }
  SetLastError(last_error);
  return r;
}
#endif

// The radius for a call: this thread's kept one if it is this parallel's
// and code's, else computed (and kept). `slot` is the thread's (ELF);
// `system` the direction's slots in the system's TLS (Windows).
template <class Radius, Radius (*compute)(double, std::int32_t)>
inline Radius cached_radius(RadiusSlot<Radius> &slot, [[maybe_unused]] bool forward,
                            double parallel, std::int32_t code) {
#if ORVANE_RADIUS_CACHE == 2
  (void)slot;
  return cached_radius_system<Radius, compute>(
      forward ? forward_system_slots : inverse_system_slots, parallel, code);
#else
  return cached_radius_elf<Radius, compute>(slot, parallel, code);
#endif
}

}  // namespace orvane_exports

#endif  // ORVANE_RADIUS_CACHE_HPP
