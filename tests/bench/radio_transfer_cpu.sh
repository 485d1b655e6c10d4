#!/usr/bin/env bash
# A READ RADIO of a 2 KiB radio and a PROGRAM RADIO with verify of an 8 KiB
# radio at real timing, through the screens of the real binary in tmux: the
# wall time from F2 to the end of the transfer against the bound of the wire
# and the radio's turnarounds, settle times and the verify wait, and the CPU
# time of the program and of the simulator meanwhile. Run on demand, not by
# CTest (each run takes about two minutes):
#   bash tests/bench/radio_transfer_cpu.sh BUILD_DIR [SOURCE_DIR] [RUNS]
build=$1
src=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
runs=${3:-1}
source "$src/tests/e2e/lib/tmux.sh"
source "$src/tests/e2e/lib/radio.sh"

# CPU time in nanoseconds of every thread of a process.
cpu_ns() {
  local sum=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    sum=$((sum + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
  done
  echo "$sum"
}
now_ns() { date +%s%N; }
program_pid() {
  local shell_pid
  shell_pid=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_pid}')
  pgrep -P "$shell_pid" | head -1
}
# measure MENU_KEY SCREEN_TEXT DONE_TEXT BOUND_S LABEL: one transfer from the
# GET/SAVE/PROGRAM MENU, reported against its bound.
measure() {
  local menu_key=$1 screen_text=$2 done_text=$3 bound=$4 label=$5 pid start end cpu0 sim0 i
  open_radio_screen "$menu_key" "$screen_text"
  pid=$(program_pid)
  cpu0=$(cpu_ns "$pid")
  sim0=$(cpu_ns "$sim_pid")
  start=$(now_ns)
  e2e_keys F2
  while [ $(($(now_ns) - start)) -lt 600000000000 ]; do
    if e2e_screen | grep -qF -- "$done_text"; then break; fi
    if e2e_screen | grep -qE -- "Serial Bus Failure|Verification error"; then
      e2e_fail "the transfer failed"
    fi
    sleep 0.02
  done
  end=$(now_ns)
  e2e_screen | grep -qF -- "$done_text" || e2e_fail "did not see: $done_text"
  awk -v w=$((end - start)) -v b="$bound" -v c=$(($(cpu_ns "$pid") - cpu0)) \
    -v s=$(($(cpu_ns "$sim_pid") - sim0)) -v l="$label" 'BEGIN {
      w /= 1e9; c /= 1e9; s /= 1e9
      printf "%-26s wall %7.3f s  bound %7.3f s  (x %.4f)  cpu: program %.3f s (%.2f %%), simulator %.3f s (%.2f %%)\n",
        l, w, b, w / b, c, 100 * c / w, s, 100 * s / w }'
  e2e_keys x
  e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
}

# The bound: every byte on the wire at 9600 baud, the radio's turnaround
# before each reply, the settle time of each write message and the verify
# wait of 37 timer ticks.
bounds=$(awk 'BEGIN {
  B = 10 / 9600; u = 65536 * 6 / 1193180 * 130 / 270272; tick = 65536 / 1193180
  rd = 10 * B + 2 * u           # a read: five bytes out, five back, the turnaround
  link = 5 * B                  # link-open and link-close: a write message and its settle
  ident = 14 * rd               # identification byte, software text, three version words
  read2 = link + 256 * u + ident + 2560 * rd + link + 256 * u
  prog8 = link + 256 * u + 10 * rd + ident + 512 * (5 * B + 134 * u) + 8192 * (5 * B + 40 * u) + link + 40 * u
  verify8 = 37 * tick + link + 40 * u + 8704 * rd + link + 40 * u
  printf "%.6f %.6f", read2, prog8 + verify8 }')
read -r read_bound program_bound <<< "$bounds"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for run in $(seq "$runs"); do
  dir=$(mktemp -d)
  printf '\000C\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive C, port 1
  connect_radio --time-scale 1 --ident 0x23 --memory 2 --archive "$src/tests/e2e/data/round_trip_radio.qtr"
  e2e_start_at_main_menu "$dir"
  e2e_keys F3
  e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
  measure F2 "Press F2 to read data from radio codeplug." "Reading is complete." "$read_bound" \
    "READ RADIO 2 KiB"
  stop_radio
  # An 8 KiB codeplug in hand, read quickly, then programmed at real timing.
  connect_radio --time-scale 20 --new-codeplug 2:1
  transfer F2 "Press F2 to read data from radio codeplug." "Reading is complete."
  e2e_keys x
  e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
  stop_radio
  connect_radio --time-scale 1 --ident 0x11 --memory 8
  measure F8 "Press F2 to program data into radio codeplug." "Programming is complete." \
    "$program_bound" "PROGRAM RADIO 8 KiB+verify"
  stop_radio
  e2e_keys F10
  e2e_wait_for "MAIN MENU"
  e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!" >/dev/null
  e2e_stop
  rm -rf "$dir"
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) at the end"
