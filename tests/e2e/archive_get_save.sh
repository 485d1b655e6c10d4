#!/usr/bin/env bash
# An archive on drive A (the folder A of the working folder, named as DOS
# media name it): GET it from the GET/SAVE/PROGRAM menu, confirm it, SAVE it
# under another name; the new file is byte for byte the one that was got,
# and no temporary file is left on the drive.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
# A name arrives in the field all at once, as a paste, a barcode scanner or
# a remote terminal over a slow link delivers it, and Enter right after it.
type_name() {
  e2e_keys -l "$1"
  e2e_keys Enter
}
dir=$(mktemp -d)
mkdir "$dir/A"
cp "$src/tests/fuzz/corpus/archive/large.qtr" "$dir/A/TRUCK.QTR"
printf '\000A\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive A, port 1
e2e_start_at_main_menu "$dir"
e2e_keys F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
e2e_keys F3
e2e_wait_for "Radio Codeplug Archive Files on Disk Drive A:"
e2e_screen | grep -qE "^.       TRUCK " || e2e_fail "TRUCK is not listed on row 14"
e2e_wait_for "Enter desired archive disk file name."
type_name truck
e2e_wait_for "Is this the correct file?"
e2e_screen | grep -qF "TRUCK 4" || e2e_fail "the description is not shown"
e2e_screen | grep -qF "File: A:TRUCK" || e2e_fail "no File field"
e2e_screen | grep -qF "S/N: 4711AB0042" || e2e_fail "no S/N field"
e2e_keys y
e2e_wait_for "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
e2e_keys F7
e2e_wait_for "Is this description correct?"
e2e_keys y
e2e_wait_for "Name of archive file to save to"
type_name COPY
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
sleep 0.2
[ -f "$dir/A/COPY.qtr" ] || e2e_fail "A/COPY.qtr was not written"
cmp -s "$dir/A/TRUCK.QTR" "$dir/A/COPY.qtr" || e2e_fail "the saved file differs from the one got"
[ "$(ls "$dir/A" | wc -l)" = 2 ] || e2e_fail "files left on drive A: $(ls "$dir/A")"
e2e_keys F10
e2e_wait_for "MAIN MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "archive get and save journey passed"
