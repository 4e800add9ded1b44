#!/bin/sh
# Runs each given command that prints the hostile table's results
# (hostile.h) and fails unless all of them print the same bits. A command
# may be several words (for example "wine host.exe --hostile").
# Usage: tests/same_bits.sh COMMAND...
set -eu
[ $# -ge 2 ] || { echo "usage: $0 COMMAND COMMAND..." >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
i=0
for command in "$@"; do
  i=$((i + 1))
  # shellcheck disable=SC2086
  $command | tr -d '\r' > "$dir/$i"
  lines=$(wc -l < "$dir/$i")
  [ "$lines" -gt 0 ] || { echo "same_bits: '$command' printed nothing" >&2; exit 1; }
done
status=0
for j in $(seq 2 "$i"); do
  if ! cmp -s "$dir/1" "$dir/$j"; then
    first=$(diff "$dir/1" "$dir/$j" | grep -c '^<' || true)
    echo "same_bits: '$(eval echo "\${$j}")' differs from '$1' on $first calls, e.g.:" >&2
    diff "$dir/1" "$dir/$j" | head -6 >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "same_bits: $i builds, $(wc -l < "$dir/1") calls, identical"
exit "$status"
