#!/usr/bin/env bash
# What the program writes to its terminal, measured on the real binary in
# tmux under strace: the time from exec to the first full frame (the title
# screen), the write() calls and bytes of each frame, and the bytes sent for
# an invalid key on the MAIN MENU and for the return from the help viewer,
# against a full draw of the screen. Run on demand, not by CTest:
#   bash tests/bench/terminal_output.sh BUILD_DIR [SOURCE_DIR]
# for TERM=xterm-256color in a UTF-8 locale, in monochrome and in colour.
# The time to the first frame is taken twice: from script(1)'s timing of
# the terminal output, and under strace, which adds its own cost.
build=$1
src=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
command -v strace >/dev/null || { echo "strace is needed (apt-get install strace)"; exit 1; }
source "$src/tests/e2e/lib/tmux.sh"

trace=""
seen=0
# The write() calls to the terminal since the last report.
new_writes() { grep -E '^[0-9:.]+ write\(1,' "$trace" | tail -n +$((seen + 1)); }
report() {
  local lines
  lines=$(new_writes)
  seen=$((seen + $(printf '%s' "$lines" | grep -c .)))
  printf '  %-32s' "$1:"
  printf '%s\n' "$lines" | awk -F'= ' 'NF > 1 { n++; b += $NF } END { printf "%d writes, %d bytes\n", n, b }'
}
# Waits until the program has written nothing for half a second.
settle() {
  local before after
  after=$(wc -l < "$trace")
  while :; do
    before=$after
    sleep 0.5
    after=$(wc -l < "$trace")
    [ "$before" = "$after" ] && return
  done
}
seconds() { awk -v t="$1" 'BEGIN { split(t, p, ":"); printf "%.6f", p[1] * 3600 + p[2] * 60 + p[3] }'; }

# Milliseconds from the start to the end of the title screen, from the
# timing that script(1) records for the program's output (no tracing).
first_frame_time() {
  local display=$1 dir
  dir=$(mktemp -d)
  printf "\\$(printf '%03o' "$display")A\\001" > "$dir/qtr5500.cfg"
  E2E_SESSION="qtr-bench-time-$$-$display"
  e2e_start "$dir" script -q -f -T "$dir/.timing" -c "$build/qtr5500" "$dir/.typescript"
  e2e_wait_for "Press Any Key To Continue"
  sleep 1.5
  e2e_keys x
  e2e_wait_for "MAIN MENU"
  e2e_exit_program "$dir"
  e2e_stop
  # The chunks of output up to the pause in which the title waited for its key.
  awk '$1 > 1 { exit } { t += $1 } END { printf "%.1f ms", t * 1000 }' "$dir/.timing"
  rm -rf "$dir"
}

measure() {
  local display=$1 dir exec_at frame_at untraced
  untraced=$(first_frame_time "$display")
  dir=$(mktemp -d)
  cp "$src"/data/*.hlp "$dir/"
  printf "\\$(printf '%03o' "$display")A\\001" > "$dir/qtr5500.cfg"
  trace="$dir/.trace"
  seen=0
  E2E_SESSION="qtr-bench-$$-$display"
  e2e_start "$dir" strace -tt -s 80 -e trace=execve,write -o "$trace" "$build/qtr5500"
  e2e_wait_for "Press Any Key To Continue"
  settle
  exec_at=$(grep -m1 'execve(' "$trace" | awk '{ print $1 }')
  frame_at=$(new_writes | tail -1 | awk '{ print $1 }')
  echo "display type $display ($([ "$display" = 1 ] && echo COLOR || echo MONOCHROME))"
  printf '  %-32s%s\n' "start to the first full frame:" "$untraced"
  printf '  %-32s%.1f ms\n' "the same under strace:" \
    "$(awk -v a="$(seconds "$exec_at")" -v b="$(seconds "$frame_at")" 'BEGIN { print (b - a) * 1000 }')"
  # Curses' own set-up comes before the frame, which starts by clearing.
  local setup
  setup=$(new_writes | grep -n -m1 '\\33\[2J' | cut -d: -f1)
  setup=$((setup - 1))
  printf '  %-32s%d writes\n' "curses' set-up before it:" "$setup"
  seen=$((seen + setup))
  report "title screen"
  e2e_keys x
  e2e_wait_for "MAIN MENU"
  settle
  report "MAIN MENU, full draw"
  e2e_keys F2
  settle
  report "invalid key (F2), first"
  e2e_keys F2
  settle
  report "invalid key (F2), again"
  e2e_keys F1
  e2e_wait_for "PAGE 1"
  settle
  report "help viewer"
  e2e_keys Escape
  e2e_wait_for "F9  - SETUP computer configuration"
  settle
  report "back to the MAIN MENU"
  e2e_exit_program "$dir"
  e2e_stop
  rm -rf "$dir"
}

measure 0
measure 1
