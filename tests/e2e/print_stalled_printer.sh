#!/usr/bin/env bash
# The printer stops taking the job: qtr5500.prn is a named pipe whose
# reader stops after 3,000 bytes of the report and never reads again. The
# program never hangs on it: F10 gives the PRINT MENU back within 1 s and
# the program answers the next keys; Esc gives the MAIN MENU back; a
# printer that takes nothing more ends the job within 31 s with "Printer is
# not ready."; SIGTERM ends the program at once while the job waits.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/print.sh"
dir=$(mktemp -d)
mkdir "$dir/A"
cp "$src/tests/e2e/data/round_trip_radio.qtr" "$dir/A/VAN.QTR"
cp "$src"/data/* "$dir/"
printf '\000A\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive A, port 1
prn="$dir/qtr5500.prn"
mkfifo "$prn"
reader=

now_ms() { date +%s%3N; }
stop_reader() {
  [ -n "$reader" ] && kill "$reader" 2>/dev/null && wait "$reader" 2>/dev/null
  reader=
  rm -f "$prn.got" "$prn.open"
}
cleanup() { stop_reader; e2e_stop; rm -rf "$dir"; }
trap cleanup EXIT

# PRINT CODEPLUG DATA to a reader that stops after 3,000 bytes; returns once
# the reader has stopped and the program is held by the full pipe.
print_to_stalled_reader() {
  python3 "$src/tests/e2e/lib/stalled_reader.py" "$prn" 3000 &
  reader=$!
  local i=0
  while [ ! -f "$prn.open" ] && [ "$i" -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
  [ -f "$prn.open" ] || e2e_fail "the reader did not open the pipe"  # else: not ready
  e2e_keys F2
  e2e_wait_for "Is this description correct?"
  e2e_keys y
  e2e_wait_for "Press F10 key to cancel printing."
  i=0
  while [ ! -f "$prn.got" ] && [ "$i" -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  [ "$(cat "$prn.got" 2>/dev/null)" = 3000 ] || e2e_fail "the reader did not get 3000 bytes"
  sleep 0.5
  e2e_screen | grep -qF "Printing codeplug data..." || e2e_fail "not printing when the reader stopped"
}

# Waits for TEXT for at most LIMIT ms after START; fails otherwise.
seen_within() {
  local text=$1 start=$2 limit=$3
  while ! e2e_screen | grep -qF -- "$text"; do
    [ $(($(now_ms) - start)) -le "$limit" ] || e2e_fail "no \"$text\" within $limit ms"
    sleep 0.02
  done
  echo $(($(now_ms) - start))
}

e2e_start_at_main_menu "$dir"
get_archive_and_open_print_menu VAN

# F10 while the program waits for the printer.
print_to_stalled_reader
start=$(now_ms)
e2e_keys F10
f10_ms=$(seen_within "F2  - PRINT CODEPLUG DATA" "$start" 1000)
e2e_screen | grep -qF "Printer is not ready." && e2e_fail "a cancelled job said the printer is not ready"
e2e_keys F1
e2e_wait_for "PRINT HELP" 2
e2e_keys F10
e2e_wait_for "F3  - PRINT BLANK WORKSHEET" 2
stop_reader

# Esc likewise, back to the MAIN MENU; F5 opens the PRINT MENU again.
print_to_stalled_reader
start=$(now_ms)
e2e_keys Escape
esc_ms=$(seen_within "F9  - SETUP computer configuration" "$start" 1000)
e2e_keys F5
e2e_wait_for "F3  - PRINT BLANK WORKSHEET" 2
stop_reader

# A reader that never comes back: the job ends after 30 s without a byte.
print_to_stalled_reader
stalled=$(($(now_ms) - 500))  # the reader stopped before the pause of print_to_stalled_reader
stall_ms=$(seen_within "Printer is not ready." "$stalled" 31000)
[ "$stall_ms" -ge 29000 ] || e2e_fail "the job ended after $stall_ms ms, before the printer's 30 s"
e2e_wait_for "F3  - PRINT BLANK WORKSHEET" 2  # after the error beep
e2e_screen | grep -qF "Printer is not ready." || e2e_fail "the message went with the PRINT MENU"
e2e_screen | grep -qF "Part of the job was written." || e2e_fail "no word of the part written"
e2e_keys F1
e2e_wait_for "PRINT HELP" 2
e2e_keys F10
e2e_wait_for "F3  - PRINT BLANK WORKSHEET" 2
stop_reader

# SIGTERM while the job waits for the printer ends the program at once.
print_to_stalled_reader
pane=$(e2e_tmux list-panes -t "$E2E_SESSION" -F '#{pane_pid}')
start=$(now_ms)
pkill -TERM -P "$pane" -x qtr5500 || e2e_fail "no program to send SIGTERM to"
status=$(e2e_wait_exit "$dir" 2)
term_ms=$(($(now_ms) - start))
[ "$status" = "E2E-EXIT=0" ] || e2e_fail "exit status after SIGTERM: $status"
[ "$term_ms" -le 1000 ] || e2e_fail "SIGTERM took $term_ms ms"
stop_reader
echo "stalled printer journey passed (F10 $f10_ms ms, Esc $esc_ms ms, stall $stall_ms ms, SIGTERM $term_ms ms)"
