#!/usr/bin/env bash
# READ RADIO and PROGRAM RADIO with its verify at the real timing of the bus
# (9600 baud, the tool's own waits) while the simulator process is held for
# 200 ms again and again (SIGSTOP, then SIGCONT), as a machine busy with
# other work may hold it: the transfers are slowed down, never broken, and
# the radio ends up holding what was read from it.
# The radio: data/round_trip_radio.qtr, a UHF radio with a 2 KiB external EEPROM.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/radio.sh"
holder_pid=""
stop_holding() {
  if [ -n "$holder_pid" ]; then
    kill "$holder_pid" 2>/dev/null
    wait "$holder_pid" 2>/dev/null
    holder_pid=""
  fi
  [ -n "$sim_pid" ] && kill -CONT "$sim_pid" 2>/dev/null
  return 0
}
trap 'stop_holding; stop_radio; e2e_stop' EXIT
# Holds the simulator for 200 ms after every 1.3 s it runs; each hold is a line in $dir/holds.
hold_simulator() {
  (
    trap 'kill -CONT "$sim_pid" 2>/dev/null; exit 0' TERM
    while kill -0 "$sim_pid" 2>/dev/null; do
      sleep 1.3
      kill -STOP "$sim_pid" 2>/dev/null && sleep 0.2
      kill -CONT "$sim_pid" 2>/dev/null && echo held >>"$dir/holds"
    done
  ) &
  holder_pid=$!
}
holds() { [ -f "$dir/holds" ] && wc -l <"$dir/holds" || echo 0; }

dir=$(mktemp -d)
radio="$src/tests/e2e/data/round_trip_radio.qtr"
printf '\000C\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive C, port 1
connect_radio --time-scale 1 --ident 0x23 --memory 2 --archive "$radio" \
  --memory-file "$dir/radio.mem"
e2e_start_at_main_menu "$dir"
e2e_keys F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
hold_simulator

transfer F2 "Press F2 to read data from radio codeplug." "Reading is complete."
e2e_screen | grep -qF "S/N: 4471A00123" || e2e_fail "the radio's serial number is not shown"
read_holds=$(holds)
[ "$read_holds" -ge 10 ] || e2e_fail "the simulator was held only $read_holds times while reading"
e2e_keys x
e2e_wait_for "F8  - PROGRAM data into RADIO codeplug"

transfer F8 "Press F2 to program data into radio codeplug." "Programming is complete."
program_holds=$(($(holds) - read_holds))
[ "$program_holds" -ge 30 ] ||
  e2e_fail "the simulator was held only $program_holds times while programming and verifying"
stop_holding
e2e_keys x
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
stop_radio

# What was programmed is what was read: the radio's memory is its archive.
[ -f "$dir/radio.mem" ] || e2e_fail "the radio kept no memory"
cmp -n 2560 "$radio" "$dir/radio.mem" || e2e_fail "the programmed radio differs from what was read"

e2e_keys F10
e2e_wait_for "MAIN MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
echo "held simulator journey passed: held $read_holds times while reading, $program_holds while programming"
rm -rf "$dir"
