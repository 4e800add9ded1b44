#!/bin/sh
# ORVANE.dll (32-bit or 64-bit) has exactly MT at ordinal 1 and MTinv at
# ordinal 2 in its export table, under the name ORVANE.dll; it imports only
# KERNEL32.dll and the C runtime that Windows ships (msvcrt.dll or the UCRT
# api sets); and its header carries no link time stamp.
set -eu
objdump="$1"
dll="$2"
dump=$("$objdump" -p "$dll")
printf '%s\n' "$dump" | grep -q '^Name .*ORVANE.dll' || { echo "module name is not ORVANE.dll" >&2; exit 1; }
exports=$(printf '%s\n' "$dump" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p' | tr '\n' ';')
# objdump lists names with their zero-based slot; the ordinal is base (1) + slot.
[ "$exports" = "0 MT;1 MTinv;" ] || { echo "exports: '$exports'" >&2; exit 1; }
# The file header's and the export directory's stamps: both 0.
stamps=$(printf '%s\n' "$dump" | sed -n 's/^Time\/Date\( stamp\)\{0,1\}[[:space:]]*//p' | tr '\n' ';')
case "$stamps" in
  "Thu Jan  1 00:00:00 1970;0;") ;;
  *) echo "link time stamps: '$stamps'" >&2; exit 1 ;;
esac
base=$(printf '%s\n' "$dump" | sed -n 's/.*Ordinal Base[[:space:]]*\([0-9]*\).*/\1/p' | head -n 1)
[ "$base" = "1" ] || { echo "ordinal base $base" >&2; exit 1; }
imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort | tr '\n' ' ')
for dll_name in $imports; do
  case "$dll_name" in
    KERNEL32.dll|msvcrt.dll|api-ms-win-crt-*.dll) ;;
    *) echo "imports $dll_name (all: $imports)" >&2; exit 1 ;;
  esac
done
# The imported functions are the GCC runtime's start-up and shutdown (TLS,
# atexit, the unwinder's registration and its messages) and the system TLS
# slots of the kept radius (with the last-error code they put back): an
# allowlist, so that no C library mathematics (msvcrt's runs on the x87 at
# the host's precision) and no allocation by the library itself can creep
# in.
allowed=" DeleteCriticalSection EnterCriticalSection FreeLibrary GetLastError GetModuleHandleA
 GetProcAddress InitializeCriticalSection LeaveCriticalSection LoadLibraryA Sleep TlsGetValue
 TlsAlloc TlsFree TlsSetValue SetLastError
 VirtualProtect VirtualQuery _amsg_exit _initterm _iob _lock _unlock abort calloc free fwrite
 realloc strlen strncmp vfprintf malloc memcpy memset _errno __iob_func __dllonexit _onexit "
functions=$(printf '%s\n' "$dump" | sed -n '/DLL Name:/,/^$/p' |
  sed -n 's/^[[:space:]]*[0-9a-f]\{4,\}[[:space:]]\{1,\}[0-9]\{1,\}[[:space:]]\{1,\}\([A-Za-z_][A-Za-z0-9_]*\)$/\1/p')
for f in $functions; do
  case "$allowed" in
    *" $f "*|*" $f
"*) ;;
    *) echo "imports $f, outside the allowlist" >&2; exit 1 ;;
  esac
done
echo "exports: MT @1, MTinv @2; imports: $imports ($(printf '%s\n' "$functions" | wc -w) functions, all allowed)"
