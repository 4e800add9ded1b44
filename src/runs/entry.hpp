// The names the entry points compile under. A plain build defines MT and
// MTinv themselves. On x86-64 Linux the sources are compiled twice, for
// the baseline processor and for x86-64-v3 (FMA), and MTinv's a third
// time, for x86-64-v4 (AVX-512): ORVANE_VARIANT names each copy
// (orvane_MT_fma, orvane_MTinv_avx512, ...), and src/exports/dispatch.cpp exports MT
// and MTinv as ifuncs that the dynamic loader binds to one copy when it
// loads the module. Every copy gives the same bits: every result is
// correctly rounded.
#ifndef ORVANE_ENTRY_HPP
#define ORVANE_ENTRY_HPP

#if defined(ORVANE_VARIANT)
#define ORVANE_PASTE_(a, b) orvane_##a##_##b
#define ORVANE_PASTE(a, b) ORVANE_PASTE_(a, b)
#define ORVANE_ENTRY(name) ORVANE_PASTE(name, ORVANE_VARIANT)
#else
#define ORVANE_ENTRY(name) name
#endif

#endif  // ORVANE_ENTRY_HPP
