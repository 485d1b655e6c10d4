#!/usr/bin/env bash
# A codeplug kept as text: SAVE a new codeplug in the program, write it out
# with qtr5500-tool show, change a frequency and a mode name with sed, build
# a new archive from the text on the old one, GET the new archive in the
# program and find the new values on the MODE DATA screen.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/codeplug_edit.sh"
tool=$build/qtr5500-tool
dir=$(mktemp -d)
e2e_start_at_main_menu "$dir"

# Model 3 (UHF dash mount, 56 modes), 440-470 MHz, saved as CAR12.
create_model 3 Down 4
key_wait F10 "$MAIN_MENU"
save_archive CAR12
[ -f "$dir/CAR12.qtr" ] || e2e_fail "CAR12.qtr was not written"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -f "$dir/.e2e-exit"

# The text, edited with sed and built on the saved archive. A text that
# cannot be written is no success.
status=0
"$tool" show "$dir/CAR12.qtr" > /dev/full 2> /dev/null || status=$?
[ "$status" = 2 ] || e2e_fail "show to /dev/full ended with status $status"
"$tool" show "$dir/CAR12.qtr" > "$dir/car12.txt" || e2e_fail "show failed"
grep -qx 'mode 1 receive frequency: BLANK' "$dir/car12.txt" || e2e_fail "no blank mode 1 in the text"
grep -qx 'mode 1 name: "MODE 1  "' "$dir/car12.txt" || e2e_fail "no mode 1 name in the text"
sed -e 's/^mode 1 receive frequency: .*/mode 1 receive frequency: 460.00625/' \
  -e 's/^mode 1 transmit frequency: .*/mode 1 transmit frequency: 465.0125/' \
  -e 's/^mode 1 name: .*/mode 1 name: "DISPATCH"/' "$dir/car12.txt" > "$dir/car13.txt"
"$tool" build "$dir/car13.txt" -o "$dir/CAR13.qtr" --base "$dir/CAR12.qtr" 2> "$dir/build.err" ||
  e2e_fail "build failed: $(cat "$dir/build.err")"
[ ! -s "$dir/build.err" ] || e2e_fail "build said: $(cat "$dir/build.err")"
"$tool" check "$dir/CAR13.qtr" | grep -qx "$dir/CAR13.qtr: ok" || e2e_fail "CAR13.qtr is not sound"
"$tool" show "$dir/CAR13.qtr" | grep -qx 'mode 1 receive frequency: 460.00625' ||
  e2e_fail "the new frequency is not in the text of CAR13"

# GET it in the program: MODE DATA shows the new name and frequencies.
e2e_start_at_main_menu "$dir"
key_wait F3 "GET/ SAVE/ PROGRAM MENU"
key_wait F3 "Enter desired archive disk file name."
type_field "C:" "CAR13"
e2e_wait_for "Is this the correct file?"
e2e_screen | grep -qF "File: C:CAR13" || e2e_fail "not the file CAR13"
key_wait y "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
key_wait F10 "$MAIN_MENU"
key_wait F4 "CHANGE/ CREATE/ VIEW MENU"
key_wait F4 "CHANGE/ CREATE/ VIEW: MODE DATA"
e2e_wait_for "DISPATCH      465.0125"
e2e_screen | grep -qF "460.0063" || e2e_fail "the new receive frequency is not on MODE DATA"
key_wait F10 "CHANGE/ CREATE/ VIEW MENU"
key_wait F10 "$MAIN_MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "text build and get journey passed"
