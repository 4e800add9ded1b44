// MT and MTinv in ORVANE.dll: the copies the processor runs best, chosen
// once, as the Linux module's loader chooses (copy_choice.hpp): the
// x86-64-v3 copies (AVX2 and FMA: an exact product in two instructions
// instead of Dekker's seventeen) where the processor has them, and for
// MTinv the x86-64-v4 copy (AVX-512: twice the vector registers) where it
// has that. PE files have no ifunc: the first call chooses and publishes
// its choice; calls that race it choose the same and store the same, so
// any number of threads may make the first call at once. Nothing runs at
// load, so nothing runs under the loader lock; at unload the system TLS
// slots of the kept radius (radius_cache.hpp) are given back. The bits are
// the same whichever copy runs.
//
// On 32-bit Windows a stdcall caller promises only a 4-byte-aligned stack
// (VB6, Delphi, old C hosts): the exports realign it for the copies, which
// are compiled not to assume more (-mincoming-stack-boundary=2) and with
// the assembler's unaligned vector moves, so that no spill can fault.
#include "exports/chosen_once.hpp"
#include "exports/copies.hpp"
#include "exports/radius_cache.hpp"

#if defined(_WIN64)
#define ORVANE_REALIGN
#else
#define ORVANE_REALIGN __attribute__((force_align_arg_pointer))
#endif

namespace {

// The copy: this processor's, or in a test-only build one fixed copy
// (ORVANE_FORCE_COPY, 0 to 2), so that the tests can run each on one
// machine. No host can choose.
orvane_copy chosen() {
#if defined(ORVANE_FORCE_COPY)
  return orvane_copy(ORVANE_FORCE_COPY);
#else
  return orvane_copy_for(orvane_this_processor());
#endif
}

orvane_entry mt_copy() { return orvane_mt_copy(chosen()); }
orvane_entry mtinv_copy() { return orvane_mtinv_copy(chosen()); }

}  // namespace

extern "C" ORVANE_REALIGN void ORVANE_CALL MT(double latitude, double longitude, double *easting,
                                              double *northing, double standardParallel,
                                              double centralMeridian, int32_t ellipsoid) {
  chosen_once<orvane_entry, mt_copy>()(latitude, longitude, easting, northing, standardParallel,
                                       centralMeridian, ellipsoid);
}

extern "C" ORVANE_REALIGN void ORVANE_CALL MTinv(double easting, double northing, double *latitude,
                                                 double *longitude, double standardParallel,
                                                 double centralMeridian, int32_t ellipsoid) {
  chosen_once<orvane_entry, mtinv_copy>()(easting, northing, latitude, longitude, standardParallel,
                                          centralMeridian, ellipsoid);
}

// Unloaded by FreeLibrary (not at the process's end, when nothing need be
// given back): the TLS slots, which another module may then take.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    orvane_exports::release(orvane_exports::forward_system_slots);
    orvane_exports::release(orvane_exports::inverse_system_slots);
  }
  return TRUE;
}
