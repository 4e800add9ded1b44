#!/bin/sh
# Builds the libFuzzer target (clang, ASan, UBSan) and runs it for
# SECONDS (default 60) from the seed corpus in tests/fuzz/corpus, which it
# leaves untouched. Fails on any finding; the input that found it is kept
# in build/ci/fuzz/ as crash-* (or leak-*, timeout-*). Builds in that tree
# of its own, not in the fuzz preset's build/fuzz.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh build sanitize
tree=build/ci/fuzz
cmake --preset fuzz -B "$tree" -DORVANE_WERROR=ON >/dev/null
cmake --build "$tree" -j "$(nproc 2>/dev/null || echo 2)"
rm -f "$tree"/crash-* "$tree"/leak-* "$tree"/timeout-* "$tree"/oom-*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp tests/fuzz/corpus/* "$work/corpus"/
status=0
"./$tree/tests/fuzz/orvane_fuzz" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
  -artifact_prefix="$tree/" "$work/corpus" > "$work/log" 2>&1 || status=$?
grep -E '^(stat::number_of_executed_units|INFO: seed|#[0-9]+ +DONE)|ERROR|SUMMARY|args' "$work/log" || true
# The verdict: the fuzzer ran to its end (exit status 0 and its final
# statistics printed) and left no artifact.
if [ "$status" -ne 0 ] || ! grep -q '^stat::number_of_executed_units' "$work/log"; then
  echo "fuzz: the fuzzer failed or did not run (exit status $status):" >&2
  tail -n 5 "$work/log" >&2
  exit 1
fi
if ls "$tree"/crash-* "$tree"/leak-* "$tree"/timeout-* "$tree"/oom-* >/dev/null 2>&1; then
  echo "fuzz: finding(s) in $tree/" >&2
  exit 1
fi
echo "fuzz: no findings in ${seconds} s"
