#!/bin/sh
# ORVANE.dll's export table is exactly MT at ordinal 1 and MTinv at ordinal
# 2, under the name ORVANE.dll, and it imports only KERNEL32.dll and the C
# runtime that Windows ships (msvcrt.dll or the UCRT api sets).
set -eu
objdump="$1"
dll="$2"
dump=$("$objdump" -p "$dll")
printf '%s\n' "$dump" | grep -q '^Name .*ORVANE.dll' || { echo "module name is not ORVANE.dll" >&2; exit 1; }
exports=$(printf '%s\n' "$dump" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p' | tr '\n' ';')
# objdump lists names with their zero-based slot; the ordinal is base (1) + slot.
[ "$exports" = "0 MT;1 MTinv;" ] || { echo "exports: '$exports'" >&2; exit 1; }
base=$(printf '%s\n' "$dump" | sed -n 's/.*Ordinal Base[[:space:]]*\([0-9]*\).*/\1/p' | head -n 1)
[ "$base" = "1" ] || { echo "ordinal base $base" >&2; exit 1; }
imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort | tr '\n' ' ')
for dll_name in $imports; do
  case "$dll_name" in
    KERNEL32.dll|msvcrt.dll|api-ms-win-crt-*.dll) ;;
    *) echo "imports $dll_name (all: $imports)" >&2; exit 1 ;;
  esac
done
echo "exports: MT @1, MTinv @2; imports: $imports"
