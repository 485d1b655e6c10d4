#!/usr/bin/env bash
# F1 on the MAIN MENU shows the main help with its page number; F9, F2 opens
# the SETUP COMPUTER screen, where typing C over MONOCHROME turns the whole
# screen to colour at once and leaving writes the configuration file.
build=$1
source "$(dirname "$0")/lib/tmux.sh"
dir=$(mktemp -d)
printf '%s\n' ".H" ".P" "The MAIN MENU leads to every work menu." ".P" "Second page of the main help." \
  > "$dir/qtr.hlp"
e2e_start_at_main_menu "$dir"

e2e_keys F1
e2e_wait_for "The MAIN MENU leads to every work menu."
e2e_screen | sed -n 4p | grep -qF "PAGE 1" || e2e_fail "no page number on row 3"
e2e_screen | sed -n 5p | grep -qE "^.HELP +" || e2e_fail "no HELP title on row 4"
e2e_screen | grep -qF "NEXT   PREVIOUS" || e2e_fail "no NEXT/PREVIOUS labels"
e2e_keys F1
e2e_wait_for "Second page of the main help."
e2e_screen | sed -n 4p | grep -qF "PAGE 2" || e2e_fail "no PAGE 2"
e2e_keys Escape
e2e_wait_for "F9  - SETUP computer configuration"

e2e_keys F9
e2e_wait_for "F2  - SETUP COMPUTER"
e2e_keys F2
e2e_wait_for "Screen Display Type..................MONOCHROME"
before=$(e2e_screen_escapes)
# One key at a time, each seen on the screen before the next.
e2e_keys C
e2e_wait_for "Screen Display Type..................CONOCHROME"
e2e_keys Enter
e2e_wait_for "Screen Display Type..................COLOR"
sleep 0.2
after=$(e2e_screen_escapes)
# Monochrome has no blue anywhere; colour clears the screen in blue and
# writes the labels in yellow on blue.
blue='\[([0-9;]*;)?44(;[0-9;]*)?m'
echo "$before" | grep -qE "$blue" && e2e_fail "blue on the monochrome screen"
echo "$after" | grep -qE "$blue" || e2e_fail "no blue background after choosing COLOR"
[ "$before" != "$after" ] || e2e_fail "the colours did not change"
e2e_keys F10
e2e_wait_for "F2  - SETUP COMPUTER"
e2e_keys F10
e2e_wait_for "MAIN MENU"
[ "$(od -An -tx1 "$dir/qtr5500.cfg" | tr -d ' \n')" = "014301" ] || e2e_fail "qtr5500.cfg is not 01 43 01"
e2e_exit_program "$dir"
e2e_stop
rm -rf "$dir"
echo "help and setup journey passed"
