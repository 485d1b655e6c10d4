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
source "$(dirname "$0")/lib/radio.sh"
# The radios on the working folder's COM1: UHF 440-470 MHz, 2 KiB external EEPROM.
radio_kind=(--ident 0x23 --memory 2)

dir=$(mktemp -d)
radio_a="$src/tests/e2e/data/round_trip_radio.qtr"
printf '\000C\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive C, port 1
connect_radio "${radio_kind[@]}" --archive "$radio_a"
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
save_codeplug_as "RT" radioa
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
connect_radio "${radio_kind[@]}" --serial 4471B00999 --memory-file "$dir/radio_b.mem"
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
