#!/bin/sh
# The module's dynamic symbol table defines exactly MT and MTinv (or, for
# the array module, the names given after it, sorted), and what
# it leaves undefined is an allowlist: the C start-up's weak hooks, the
# stack protector's handler, and nothing else -- no C++ runtime, no
# allocation, no I/O, no C library mathematics. (A sanitizer build brings its runtime's symbols; only the
# exports are checked there.)
set -eu
module="$1"
shift
[ $# -gt 0 ] || set -- MT MTinv
expected="$* "
defined=$(nm -D --defined-only "$module" | awk '{print $NF}' | LC_ALL=C sort | tr '\n' ' ')
if [ "$defined" != "$expected" ]; then
  echo "defined dynamic symbols: '$defined', expected '$expected'" >&2
  exit 1
fi
undefined=$(nm -D --undefined-only "$module" | awk '{print $NF}' | sort | tr '\n' ' ')
case "$undefined" in
  *__asan_*|*__ubsan_*|*__tsan_*) echo "exports: $defined (sanitizer build)"; exit 0 ;;
esac
# (and the stack protector's handler, from the C library)
allowed="__cxa_finalize __gmon_start__ _ITM_deregisterTMCloneTable _ITM_registerTMCloneTable __stack_chk_fail"
for symbol in $undefined; do
  # (__cxa_finalize comes versioned from the C library the module names)
  case " $allowed " in
    *" ${symbol%%@*} "*) ;;
    *) echo "undefined symbol outside the allowlist: $symbol (all: $undefined)" >&2; exit 1 ;;
  esac
done
needed=$(readelf -d "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
echo "exports: $defined; undefined: ${undefined:-none}; needs: ${needed:-nothing}"
