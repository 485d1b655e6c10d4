#!/usr/bin/env bash
# Every READ RADIO leaves a backup of the radio in BACKUP/: the images
# exactly as the radio holds them, in an archive file named by serial
# number and time. A second read leaves a second file; a working folder
# nobody may write gets the message on the error line and the read stands.
# The backups are sound archive files for qtr5500-tool.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/radio.sh"

dir=$(mktemp -d)
radio_a="$src/tests/e2e/data/round_trip_radio.qtr"  # serial number 4471A00123, 2 KiB
images=$((512 + 2048))
printf '\000C\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive C, port 1
connect_radio --ident 0x23 --archive "$radio_a"
e2e_start_at_main_menu "$dir"
e2e_keys F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"

read_radio() {
  transfer F2 "Press F2 to read data from radio codeplug." "Reading is complete."
}
backups() { find "$dir/BACKUP" -name '*.qtr' 2>/dev/null | sort; }
expect_backup_of_radio() {
  local file=$1
  [[ "$(basename "$file")" =~ ^4471A00123-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.qtr$ ]] ||
    e2e_fail "backup name: $(basename "$file")"
  cmp -s -n "$images" "$file" "$radio_a" || e2e_fail "the backup differs from the radio: $file"
}

read_radio
[ "$(backups | wc -l)" -eq 1 ] || e2e_fail "expected one backup: $(backups)"
expect_backup_of_radio "$(backups)"
e2e_keys x
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"

# A second read of the same radio: a second file, the first one kept.
read_radio
[ "$(backups | wc -l)" -eq 2 ] || e2e_fail "expected two backups: $(backups)"
for file in $(backups); do expect_backup_of_radio "$file"; done
e2e_keys x
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"

# A working folder nobody may write: the read stands, the error line says why.
mv "$dir/BACKUP" "$dir/BACKUP.kept"
chmod a-w "$dir"
read_radio
e2e_screen | grep -qF "Backup copy of radio data not written." ||
  e2e_fail "no word of the backup that was not written"
e2e_screen | grep -qF "Can't write on protected disk." || e2e_fail "no reason given"
chmod u+w "$dir"
[ -e "$dir/BACKUP" ] && e2e_fail "a backup folder was made in a protected folder"
e2e_keys x
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
e2e_screen | grep -qF "S/N: 4471A00123" || e2e_fail "the codeplug read is not kept"

# The backups are sound archive files, and hold the radio's codeplug.
"$build/qtr5500-tool" check "$dir"/BACKUP.kept/*.qtr >"$dir/check.out" ||
  e2e_fail "qtr5500-tool check: $(cat "$dir/check.out")"
[ "$(grep -c ': ok$' "$dir/check.out")" -eq 2 ] || e2e_fail "check: $(cat "$dir/check.out")"
first=$(find "$dir/BACKUP.kept" -name '*.qtr' | sort | head -1)
"$build/qtr5500-tool" diff "$first" "$radio_a" >"$dir/diff.out"
status=$?
# The archive file's description and version words are not the radio's.
[ "$status" -le 1 ] || e2e_fail "qtr5500-tool diff: status $status"
grep -v '^description: ' "$dir/diff.out" | grep . && e2e_fail "the backup differs: $(cat "$dir/diff.out")"

e2e_keys F10
e2e_wait_for "MAIN MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
stop_radio
e2e_stop
rm -rf "$dir"
echo "radio backup journey passed"
