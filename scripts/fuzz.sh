#!/bin/sh
# Builds the libFuzzer target (clang, ASan, UBSan) and runs it for
# SECONDS (default 60) from the seed corpus in tests/fuzz/corpus, which it
# leaves untouched. Fails on any finding; the input that found it is kept
# in build/fuzz/ as crash-* (or leak-*, timeout-*).
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh build sanitize
cmake --preset fuzz -DORVANE_WERROR=ON >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/* "$corpus"/
./build/fuzz/tests/fuzz/orvane_fuzz -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/ "$corpus" 2>&1 | grep -E '^(stat::number_of_executed_units|INFO: seed|#[0-9]+ +DONE)|ERROR|SUMMARY|args' || true
# grep above only trims the log; the fuzzer's verdict is whether it left an artifact.
if ls build/fuzz/crash-* build/fuzz/leak-* build/fuzz/timeout-* build/fuzz/oom-* >/dev/null 2>&1; then
  echo "fuzz: finding(s) in build/fuzz/" >&2
  exit 1
fi
echo "fuzz: no findings in ${seconds} s"
