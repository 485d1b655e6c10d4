#!/usr/bin/env bash
# Options switched on all three pages of the OPTIONS screen of a new digital
# codeplug, saved to an archive and got back from it: every option reads
# back as it was left, and the menu offers the data screens they open.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/codeplug_edit.sh"
dir=$(mktemp -d)
# The three pages as the screen shows them (rows 6 to 20, plain text).
page_text() { e2e_screen | sed -n 7,21p; }
YES="YES"
NO="NO "
e2e_start_at_main_menu "$dir"
create_model 12 Down 4
key_wait F3 "PAGE 1 OF 3"

# Page 1: OPT01, 02, 03, a 90 s time-out timer, OPT07, 08, 09, 11 and 12.
key_reverse Up 7 "$YES"
key_reverse Tab 8 "$NO"; key_reverse Up 8 "$YES"
key_reverse Tab 9 "$NO"; key_reverse Up 9 "$YES"
key_reverse Tab 10 "$NO"
key_reverse Tab 11 "$NO"
key_reverse Tab 12 "NO         "; key_reverse Up 12 "30  seconds"; key_reverse Up 12 "90  seconds"
key_reverse Tab 13 "$NO"; key_reverse Up 13 "$YES"
key_reverse Tab 14 "$NO"; key_reverse Up 14 "$YES"
key_reverse Tab 17 "$NO"; key_reverse Up 17 "$YES"
key_reverse Tab 18 "$NO"
key_reverse Tab 19 "$NO"; key_reverse Up 19 "$YES"
key_reverse Tab 20 "$NO"; key_reverse Up 20 "$YES"
page_text > "$dir/page1"

# Page 2: OPT16 with a singletone of 2.0 seconds, OPT20 and OPT23.
key_wait F4 "PAGE 2 OF 3"
key_reverse Tab 8 "$NO"
key_reverse Tab 10 "$NO"
key_reverse Tab 11 "$NO"; key_reverse Up 11 "$YES"
key_reverse Tab 12 "$NO"
key_reverse Tab 13 "$NO"
key_reverse Tab 14 "NO          "
for shown in "0.25 seconds" "0.5  seconds" "1.5  seconds" "2.0  seconds"; do
  key_reverse Up 14 "$shown"
done
key_reverse Tab 16 "$NO"; key_reverse Up 16 "$YES"
key_reverse Tab 17 "$NO"
key_reverse Tab 18 "$NO"
key_reverse Tab 19 "$NO"; key_reverse Up 19 "$YES"
page_text > "$dir/page2"

# Page 3: 56 modes and 8 zones, VSA encryption, OPT30 and OPT31.
key_wait F4 "PAGE 3 OF 3"
key_reverse Up 7 "$YES"
key_reverse Tab 8 "$NO"; key_reverse Up 8 "$YES"
for row in 9 10 11 12 13; do key_reverse Tab "$row" "$NO"; done
key_reverse Up 13 "$YES"
key_reverse Tab 14 "$NO"; key_reverse Up 14 "$YES"
page_text > "$dir/page3"
grep -c "YES" "$dir/page1" "$dir/page2" "$dir/page3" | tr '\n' ' ' |
  grep -qF "page1:8 $dir/page2:3 $dir/page3:4" || e2e_fail "unexpected options: $(cat "$dir"/page*)"

key_wait F10 "F9  - OTHER DATA (Scan timing, features, etc.)"
key_wait F10 "$MAIN_MENU"
save_archive OPTIONS
[ -f "$dir/OPTIONS.qtr" ] || e2e_fail "OPTIONS.qtr was not written"
[ "$(stat -c %s "$dir/OPTIONS.qtr")" = 2644 ] || e2e_fail "OPTIONS.qtr is not a 56-mode archive"

# GET it back over the codeplug in memory.
key_wait F3 "GET/ SAVE/ PROGRAM MENU"
key_wait F3 "Do you wish to discard this data and start over?"
key_wait y "Enter desired archive disk file name."
type_field "C:" OPTIONS
e2e_wait_for "Is this the correct file?"
key_wait y "F3  - GET codeplug data from ARCHIVE DISK FILE"
key_wait F10 "$MAIN_MENU"
key_wait F4 "F7  - SELECTABLE SINGLETONE DATA"
e2e_screen | grep -qF "F8  - ANI SIGNALLING DATA" || e2e_fail "no ANI screen offered"
e2e_screen | grep -qF "F9  - OTHER DATA" || e2e_fail "no OTHER DATA screen offered"
key_wait F3 "PAGE 1 OF 3"
page_text | diff "$dir/page1" - || e2e_fail "page 1 reads back otherwise"
key_wait F4 "PAGE 2 OF 3"
page_text | diff "$dir/page2" - || e2e_fail "page 2 reads back otherwise"
key_wait F4 "PAGE 3 OF 3"
page_text | diff "$dir/page3" - || e2e_fail "page 3 reads back otherwise"
key_wait F10 "F5  - ZONE DATA"
key_wait F10 "$MAIN_MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "options round trip journey passed"
