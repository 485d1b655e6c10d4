#!/usr/bin/env bash
# Late echoes: READ RADIO from an 8 KiB radio whose simulator sends 2 % of
# its echoes and reply bytes 15 ms late, past every wait of the bus, SAVE the
# codeplug, and PROGRAM RADIO with its verify into a second such radio: both
# transfers succeed (a late echo after the link has carried a message is
# sent again), and the second radio holds the archive byte for byte. Then
# the failures that must still be quick: the simulator killed in the middle
# of a read ends the call with "Cannot write to COM1.", and an adapter
# without power with "Serial Bus Failure. Power fault.", each well within a
# second.
# The simulator runs 20 times faster than a real adapter; the tool's own
# waits stay as they are.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/radio.sh"
# An 8 KiB VHF radio (model 2, 136-162 MHz) on COM1, serial number 1234567890.
radio_at() { connect_radio --time-scale 20 "$@"; }
late="--fault late-echo:2%,15ms"
power_fault="Serial Bus Failure. Power fault."
# Milliseconds from now until TEXT is on the screen (at most 5 s).
ms_until() {
  local start i
  start=$(now_ms)
  for i in $(seq 100); do
    if e2e_screen | grep -qF -- "$1"; then echo $(($(now_ms) - start)); return 0; fi
    sleep 0.05
  done
  e2e_fail "did not see: $1"
}
# Leaves a transfer screen that ended with a failure.
leave_failed_transfer() {
  e2e_wait_for "Press any key to continue."
  e2e_keys x
  e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
}

dir=$(mktemp -d)
printf '\000C\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive C, port 1
radio_at --new-codeplug 2:1 $late
e2e_start_at_main_menu "$dir"
e2e_keys F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"

transfer F2 "Press F2 to read data from radio codeplug." "Reading is complete."
e2e_screen | grep -qF "Model: QTR-DVS128-A00" || e2e_fail "the model is not recognised"
e2e_keys x
e2e_wait_for "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
stop_radio

save_codeplug_as "LATE" radioa

# A blank radio of the same kind, with the same late echoes.
radio_at --ident 0x11 --memory 8 --memory-file "$dir/radio_b.mem" $late
transfer F8 "Press F2 to program data into radio codeplug." "Programming is complete."
e2e_keys x
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
stop_radio
[ -f "$dir/radio_b.mem" ] || e2e_fail "the second radio kept no memory"
cmp -n 8704 "$dir/RADIOA.qtr" "$dir/radio_b.mem" || e2e_fail "the programmed radio differs from the archive"

# The simulator killed in the middle of a read (over the codeplug in hand).
radio_at --new-codeplug 2:1
e2e_keys F2
e2e_wait_for "Do you wish to discard this data and start over?"
e2e_keys y
e2e_wait_for "Press F2 to read data from radio codeplug."
e2e_keys F2
e2e_wait_for "Please wait."
sleep 1
kill -KILL "$sim_pid"
wait "$sim_pid" 2>/dev/null
sim_pid=""
took=$(ms_until "Cannot write to COM1.")
[ "$took" -lt 1000 ] || e2e_fail "a simulator gone took $took ms to be told"
echo "simulator gone: told after $took ms"
leave_failed_transfer
rm -f "$dir/COM1"  # a killed simulator leaves its socket behind

# An adapter without power: no echo at all.
radio_at --new-codeplug 2:1 --fault no-power
e2e_keys F2
e2e_wait_for "Press F2 to read data from radio codeplug."
e2e_keys F2
took=$(ms_until "$power_fault")
[ "$took" -lt 1000 ] || e2e_fail "an adapter without power took $took ms to be a power fault"
echo "no power: power fault after $took ms"
leave_failed_transfer
stop_radio

e2e_keys F10
e2e_wait_for "MAIN MENU"
e2e_exit_program "$dir"
e2e_stop
rm -rf "$dir"
echo "late echo journey passed"
