#!/bin/sh
# orvane.exe under Wine on several threads (Win32 threads: the command's
# blocks, cli/blocks.cpp) gives one thread's bytes, messages and status on
# a file of several blocks with bad lines past the messages' limit.
# Usage: tests/windows/threads.sh WINE ORVANE_EXE
set -eu
wine=$1 exe=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-threads.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN { srand(20270102); for (i = 0; i < 400000; i++) {
  if (i % 3001 == 0) print "north", i; else printf "%.9f %.9f\n", -85 + 170 * rand(), -180 + 480 * rand() } }' > points.txt
run() { "$wine" "$exe" --standard-parallel 30 --central-meridian 120 "$@" points.txt < /dev/null; }
status1=0 status4=0
run --threads 1 > one.out 2> one.err || status1=$?
run --threads 4 > four.out 2> four.err || status4=$?
# (Wine's own lines on standard error left aside)
grep '^orvane:' one.err > one.msg || true
grep '^orvane:' four.err > four.msg || true
cmp one.out four.out
cmp one.msg four.msg
[ "$status1" = 1 ] && [ "$status4" = 1 ] || { echo "threads: status $status1 and $status4, not 1" >&2; exit 1; }
grep -q 'more bad lines not shown' four.msg
echo "threads: $(wc -l < four.out) lines on 4 threads as on one, $(wc -l < four.msg) messages alike"
