#!/usr/bin/env bash
# A row of a spreadsheet pasted on the MODE DATA screen: a new UHF codeplug
# (model 3, 440-470 MHz), the cursor on the mode's name, and the whole row
# (name, transmit frequency, transmit code, receive frequency, receive code,
# tab-separated) sent as one paste. Every value lands in its field in slot
# order; SAVE, and the archive holds every value (qtr5500-tool show).
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/codeplug_edit.sh"
dir=$(mktemp -d)
e2e_start_at_main_menu "$dir"

create_model 3 Down 4
key_wait F4 "CHANGE/ CREATE/ VIEW: MODE DATA"
key_reverse Tab 10 "MODE 1"
e2e_keys -l $'TAC 2   \t451.0125\t100.0\t456.0125\t023\t'
e2e_wait_for "TAC 2         451.0125         1Z       456.0125        023"
e2e_screen | grep -qF "Frequency entered" && e2e_fail "a pasted value was refused"
key_wait F10 "F5  - ZONE DATA"
key_wait F10 "$MAIN_MENU"
save_archive PASTED
[ -f "$dir/PASTED.qtr" ] || e2e_fail "PASTED.qtr was not written"

shown=$("$build/qtr5500-tool" show "$dir/PASTED.qtr") || e2e_fail "qtr5500-tool show failed"
for line in 'mode 1 name: "TAC 2   "' 'mode 1 transmit frequency: 451.0125' \
  'mode 1 transmit code: 1Z' 'mode 1 receive frequency: 456.0125' 'mode 1 receive code: 023'; do
  grep -qF -- "$line" <<<"$shown" || { echo "$shown" | grep '^mode 1 '; e2e_fail "not in the archive: $line"; }
done

e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "paste a mode row journey passed"
