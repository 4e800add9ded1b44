#!/bin/sh
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for
# SECONDS (default 60), the two side by side: the library's two functions (orvane_fuzz, seeds in
# tests/fuzz/corpus) and the command's line reader and tokenizer
# (orvane_fuzz_cli, seeds in tests/fuzz/corpus_cli), leaving the seeds
# untouched. Fails on any finding; the input that found it is kept
# in build/ci/fuzz/ as TARGET-crash-* (or -leak-*, -timeout-*). Builds in that tree
# of its own, not in the fuzz preset's build/fuzz.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh build sanitize
tree=build/ci/fuzz
cmake --preset fuzz -B "$tree" -DORVANE_WERROR=ON >/dev/null
cmake --build "$tree" -j "$(nproc 2>/dev/null || echo 2)"
rm -f "$tree"/*crash-* "$tree"/*leak-* "$tree"/*timeout-* "$tree"/*oom-*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# fuzz TARGET CORPUS: one target's run, failing on a finding and on a
# fuzzer that did not run to its end.
fuzz() {
  mkdir "$work/$1"
  cp "$2"/* "$work/$1"/
  status=0
  "./$tree/tests/fuzz/$1" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$tree/$1-" "$work/$1" > "$work/$1.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|INFO: seed|#[0-9]+ +DONE)|ERROR|SUMMARY|args' "$work/$1.log" || true
  # The verdict: the fuzzer ran to its end (exit status 0 and its final
  # statistics printed) and left no artifact.
  if [ "$status" -ne 0 ] || ! grep -q '^stat::number_of_executed_units' "$work/$1.log"; then
    echo "fuzz: $1 failed or did not run (exit status $status):" >&2
    tail -n 5 "$work/$1.log" >&2
    exit 1
  fi
  if ls "$tree/$1"-crash-* "$tree/$1"-leak-* "$tree/$1"-timeout-* "$tree/$1"-oom-* >/dev/null 2>&1; then
    echo "fuzz: finding(s) of $1 in $tree/" >&2
    exit 1
  fi
  echo "fuzz: $1, no findings in ${seconds} s"
}
# Both at once, each on a core of its own: the same time each, half the
# wall time.
fuzz orvane_fuzz tests/fuzz/corpus > "$work/orvane_fuzz.out" 2>&1 &
first=$!
status=0
fuzz orvane_fuzz_cli tests/fuzz/corpus_cli || status=1
wait "$first" || status=1
cat "$work/orvane_fuzz.out"
exit "$status"
