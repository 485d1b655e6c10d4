#!/usr/bin/env bash
# A new codeplug made on the model screen and saved: model 9 with range 4,
# then a digital 128-mode model switched to 56 modes and 8 zones (OPT24) on
# the OPTIONS screen. Each archive must be, byte for byte, the one that the
# rules of a new codeplug give (lib/new_codeplug_archive.py builds it without
# the program).
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/codeplug_edit.sh"
dir=$(mktemp -d)
e2e_start_at_main_menu "$dir"

# Model 9, UHF: Down from no range gives 440-470 MHz.
create_model 9 Down 4
key_wait F10 "$MAIN_MENU"
save_archive NEW9
[ -f "$dir/NEW9.qtr" ] || e2e_fail "NEW9.qtr was not written"
python3 "$src/tests/e2e/lib/new_codeplug_archive.py" "$dir/NEW9.qtr" --model-code 0xA0 \
  --range-code 3 --memory-class 0 || e2e_fail "NEW9.qtr is not the new codeplug of model 9"

# Model 5 (digital, 128 modes) with 146-174 MHz, made anew after the
# discard question, then OPT24 on page 3 of the OPTIONS screen.
key_wait F4 "F5  - ZONE DATA"
key_wait F2 "MODEL NO."
key_wait F2 "Do you want to discard current model and all of its data?"
key_wait y "MODEL NO."
key_wait F10 "F5  - ZONE DATA"
e2e_wait_for "Model number not entered-can't create"
key_wait F10 "$MAIN_MENU"
create_model 5 Up 1 2
key_wait F3 "PAGE 1 OF 3"
key_wait F3 "PAGE 3 OF 3"
key_reverse Up 7 "YES"
key_wait F10 "F5  - ZONE DATA"
key_wait F10 "$MAIN_MENU"
save_archive DIGITAL
python3 "$src/tests/e2e/lib/new_codeplug_archive.py" "$dir/DIGITAL.qtr" --model-code 0x10 \
  --range-code 2 --digital --memory-class 0 ||
  e2e_fail "DIGITAL.qtr is not the new codeplug of model 5 in 56 modes"

e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "create model and save journey passed"
