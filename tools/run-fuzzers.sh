#!/usr/bin/env bash
# Gives every fuzzer in a build folder a short, bounded run. A crash or a
# sanitizer report fails the run.
set -euo pipefail
dir=$1
seconds=${2:-20}
shopt -s nullglob
status=0
for fuzzer in "$dir"/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="tests/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  echo "fuzzing $name for ${seconds}s"
  if ! (cd "$work" && "$OLDPWD/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$work" "${seeds[@]/#/$OLDPWD/}" 2>"$work/log"); then
    tail -n 60 "$work/log"; status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$work/log" | tail -n 2
  fi
  rm -rf "$work"
done
exit $status
