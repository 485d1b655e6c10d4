#!/usr/bin/env bash
# A codeplug from one radio into another: READ RADIO from a simulated radio
# on COM1, SAVE it to an archive, GET the archive back, then connect a
# second radio of the same band and range and PROGRAM RADIO. The second
# radio ends up holding the first radio's codeplug byte for byte, except its
# own serial number (and the internal checksum that covers it).
# data/round_trip_radio.qtr: the first radio's codeplug, an archive file of
# a UHF dash-mount radio, 440-470 MHz, 2 KiB external EEPROM, six modes,
# eight zones, serial number 4471A00123.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
sim_pid=""
stop_radio() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=""
  fi
}
trap 'stop_radio; e2e_stop' EXIT
# A radio on the working folder's COM1: UHF 440-470 MHz, 2 KiB external EEPROM.
connect_radio() {
  "$build/qtr5500-radiosim" --socket "$dir/COM1" --ident 0x23 --memory 2 --time-scale 4 "$@" \
    2>>"$dir/radiosim.log" &
  sim_pid=$!
  local i=0
  while [ ! -S "$dir/COM1" ] && [ "$i" -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  [ -S "$dir/COM1" ] || e2e_fail "the radio simulator did not start: $(cat "$dir/radiosim.log")"
}
# One key at a time, each seen on the screen before the next.
type_text() {
  local prefix=$1 typed=""
  for ch in $(echo "$2" | fold -w1); do
    e2e_keys "$ch"
    typed="$typed$(echo "$ch" | tr a-z A-Z)"
    e2e_wait_for "$prefix$typed"
  done
  e2e_keys Enter
}

# The bus runs in real time: on a heavily loaded machine an echo can miss
# its 12.7 ms, or the simulated radio can take a late byte for the start of
# a new message and drop a write. The transfer then ends with a bus failure
# or a verification error, as it would with a loose cable, and the
# technician presses a key and tries again a little later (tests running
# beside this one load the machine for a few seconds at a time).
# transfer MENU_KEY SCREEN_TEXT DONE_TEXT: from the menu, at most 6 tries.
transfer() {
  local menu_key=$1 screen_text=$2 done_text=$3 try i
  local failures="Serial Bus Failure|Verification error"
  for try in 1 2 3 4 5 6; do
    e2e_keys "$menu_key"
    e2e_wait_for "$screen_text"
    e2e_keys F2
    for i in $(seq 2400); do
      if e2e_screen | grep -qF -- "$done_text"; then return 0; fi
      if e2e_screen | grep -qE -- "$failures"; then break; fi
      sleep 0.1
    done
    e2e_screen | grep -qE -- "$failures" || e2e_fail "did not see: $done_text"
    echo "try $try: $(e2e_screen | grep -oE -- "($failures)[A-Za-z .]*" | head -1), again"
    e2e_wait_for "Press any key to continue."
    e2e_keys x
    e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
    # A programming run takes about a minute: stop while ctest still listens.
    [ "$SECONDS" -lt 200 ] || e2e_fail "no time left for another try"
    sleep $((try * 2))
  done
  e2e_fail "six failed transfers in a row"
}

dir=$(mktemp -d)
radio_a="$src/tests/e2e/data/round_trip_radio.qtr"
printf '\000C\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive C, port 1
connect_radio --archive "$radio_a"
e2e_start_at_main_menu "$dir"
e2e_keys F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"

# READ RADIO from the first radio.
transfer F2 "Press F2 to read data from radio codeplug." "Reading is complete."
e2e_screen | grep -qF "S/N: 4471A00123" || e2e_fail "the first radio's serial number is not shown"
e2e_screen | grep -qF "Model: QTR-DUS056-A00" || e2e_fail "the model is not recognised"
e2e_keys x
e2e_wait_for "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
stop_radio

# SAVE it as C:RADIOA.
e2e_keys F7
e2e_wait_for "Enter desired radio description."
type_text "║" "RT"
e2e_wait_for "Is this description correct?"
e2e_keys y
e2e_wait_for "Name of archive file to save to"
type_text "C:" "radioa"
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
sleep 0.2
[ -f "$dir/RADIOA.qtr" ] || e2e_fail "RADIOA.qtr was not written"
cmp -s -n 2560 "$dir/RADIOA.qtr" "$radio_a" || e2e_fail "the saved images differ from the radio's"

# GET it back, over the codeplug read from the radio.
e2e_keys F3
e2e_wait_for "Do you wish to discard this data and start over?"
e2e_keys y
e2e_wait_for "Enter desired archive disk file name."
type_text "C:" "radioa"
e2e_wait_for "Is this the correct file?"
e2e_keys y
e2e_wait_for "F8  - PROGRAM data into RADIO codeplug"

# PROGRAM RADIO into the second radio, same band and range, another serial number.
connect_radio --serial 4471B00999 --memory-file "$dir/radio_b.mem"
transfer F8 "Press F2 to program data into radio codeplug." "Programming is complete."
e2e_screen | grep -qF "S/N: 4471B00999" || e2e_fail "the second radio's serial number is not shown"
e2e_keys x
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
stop_radio

# The second radio's memory: the first radio's codeplug with its own serial
# number. cmp -l counts bytes from 1: the internal checksum is bytes 3-4,
# the serial number bytes 503-512 (internal offsets 0x1F6-0x1FF).
[ -f "$dir/radio_b.mem" ] || e2e_fail "the second radio kept no memory"
differing=$(cmp -l -n 2560 "$radio_a" "$dir/radio_b.mem" | awk '{print $1}' |
  awk '!(($1 >= 3 && $1 <= 4) || ($1 >= 503 && $1 <= 512))' | head -5)
[ -z "$differing" ] || e2e_fail "the second radio differs at bytes $differing"
[ "$(dd if="$dir/radio_b.mem" bs=1 skip=502 count=10 2>/dev/null)" = "4471B00999" ] ||
  e2e_fail "the second radio lost its serial number"
cmp -s -n 2560 "$radio_a" "$dir/radio_b.mem" && e2e_fail "the serial number was not kept"

e2e_keys F10
e2e_wait_for "MAIN MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "radio round trip journey passed"
