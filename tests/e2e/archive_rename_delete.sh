#!/usr/bin/env bash
# RENAME and DELETE on drive A: the archive that was got is renamed and the
# File field follows it; a delete answered N asks for a name again; a name
# that is not there is asked again; a drive folder that has gone reads as a
# drive without a disk.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
# One key at a time, each seen in the field before the next.
type_name() {
  sleep 0.2
  type_text ". A:" "$1"  # in the field, not in the File field
}
dir=$(mktemp -d)
mkdir "$dir/A"
cp "$src/tests/fuzz/corpus/archive/large.qtr" "$dir/A/TRUCK.QTR"
printf 'x' > "$dir/A/OTHER.qtr"
printf '\000A\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive A, port 1
e2e_start_at_main_menu "$dir"
e2e_keys F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
e2e_keys F3
e2e_wait_for "Enter desired archive disk file name."
type_name truck
e2e_wait_for "Is this the correct file?"
e2e_keys y
e2e_wait_for "F9  - RENAME/ DELETE archive disk files"
e2e_keys F9
e2e_wait_for "RENAME/ DELETE MENU"

e2e_keys F2
e2e_wait_for "Name of archive file to be renamed"
e2e_screen | grep -qE "^.       OTHER         TRUCK " || e2e_fail "the listing is not on row 14"
type_name none
e2e_wait_for "File not found."
type_name truck  # typed at once after the message: nothing is lost
e2e_wait_for "New name of archive file"
type_name van
e2e_wait_for "F3  - DELETE archive disk file"
sleep 0.2
[ -f "$dir/A/VAN.qtr" ] || e2e_fail "A/VAN.qtr is not there: $(ls "$dir/A")"
[ -e "$dir/A/TRUCK.QTR" ] && e2e_fail "A/TRUCK.QTR is still there"

e2e_keys F3
e2e_wait_for "Name of archive file to be deleted"
e2e_screen | grep -qF "File: A:VAN " || e2e_fail "the File field did not follow the rename"
type_name other
e2e_wait_for "Do you want to delete this archive file?"
e2e_keys n
e2e_wait_for "Enter desired archive disk file name."
type_name van
e2e_wait_for "Do you want to delete this archive file?"
e2e_keys y
e2e_wait_for "F3  - DELETE archive disk file"
sleep 0.2
[ "$(ls "$dir/A")" = "OTHER.qtr" ] || e2e_fail "files left on drive A: $(ls "$dir/A")"
e2e_keys F3
e2e_wait_for "Name of archive file to be deleted"
e2e_screen | grep -qF "File:              S/N:" || e2e_fail "the deleted file is still the current one"
e2e_keys F10
e2e_wait_for "F3  - DELETE archive disk file"

rm -r "$dir/A"
e2e_keys F2
e2e_wait_for "Disk not present or drive door open."
e2e_wait_for "RENAME/ DELETE MENU"
e2e_screen | grep -qF "Disk not present or drive door open." || e2e_fail "the message went"
sleep 0.2
e2e_keys F10
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
e2e_keys F7
e2e_wait_for "Is this description correct?"
e2e_keys y
e2e_wait_for "Name of archive file to save to"
type_name van
e2e_wait_for "Disk not present or drive door open."
e2e_wait_for "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
sleep 0.2
e2e_keys F10
e2e_wait_for "F9  - SETUP computer configuration"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "archive rename and delete journey passed"
