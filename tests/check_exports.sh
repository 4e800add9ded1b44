#!/bin/sh
# The module's dynamic symbol table defines exactly MT and MTinv, and it
# needs no C++ runtime: nothing of libstdc++ or libgcc_s is loaded with it.
set -eu
module="$1"
defined=$(nm -D --defined-only "$module" | awk '{print $NF}' | sort | tr '\n' ' ')
if [ "$defined" != "MT MTinv " ]; then
  echo "defined dynamic symbols: '$defined', expected 'MT MTinv '" >&2
  exit 1
fi
needed=$(readelf -d "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
case "$needed" in
  *libstdc++*|*libgcc_s*) echo "needs the C++ runtime: $needed" >&2; exit 1 ;;
esac
# __cxa_finalize is glibc's own, referenced by every shared object's start-up.
undefined=$(nm -D --undefined-only "$module" | awk '{print $NF}' |
  grep -E '^_Z|^__cxa|^__gxx|^_Unwind' | grep -v '^__cxa_finalize$' || true)
if [ -n "$undefined" ]; then
  echo "C++ runtime symbols imported: $undefined" >&2
  exit 1
fi
echo "exports: $defined; needs: $needed"
