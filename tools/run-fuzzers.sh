#!/usr/bin/env bash
# Gives every fuzzer in a build folder a short, bounded run, JOBS of them
# side by side (3 unless told). A crash or a sanitizer report fails the run.
#   tools/run-fuzzers.sh BUILD_DIR [SECONDS] [JOBS]
set -uo pipefail
dir=$1
seconds=${2:-20}
jobs=${3:-3}
shopt -s nullglob
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One fuzzer: its corpus as seeds, new inputs in a folder of its own. The
# run ends after SECONDS; `timeout` ends one that hangs past its time.
fuzz_one() {
  local fuzzer=$1 name corpus work status=0
  name=$(basename "$fuzzer")
  corpus="$PWD/tests/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  local seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  (cd "$work" && timeout -k 10 $((seconds + 60)) "$fuzzer" -max_total_time="$seconds" \
    -print_final_stats=1 "$work" "${seeds[@]}" 2>"$work/log") || status=1
  {
    echo "fuzzing $name for ${seconds}s"
    if [ $status -ne 0 ]; then
      tail -n 60 "$work/log"
    else
      grep -E 'stat::number_of_executed_units|Done' "$work/log" | tail -n 2
    fi
  } > "$logs/$name.out"
  echo $status > "$logs/$name.status"
  rm -rf "$work"
}

names=()
for fuzzer in "$dir"/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  fuzz_one "$(cd "$(dirname "$fuzzer")" && pwd)/$(basename "$fuzzer")" &
  names+=("$(basename "$fuzzer")")
done
wait
status=0
for name in "${names[@]}"; do
  cat "$logs/$name.out"
  [ "$(cat "$logs/$name.status" 2>/dev/null)" = 0 ] || status=1
done
[ ${#names[@]} -gt 0 ] || { echo "no fuzzers in $dir"; status=1; }
exit $status
