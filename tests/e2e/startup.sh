#!/usr/bin/env bash
# Start the program in a fresh working folder at 80x25: title screen, any
# key, the MAIN MENU; F10 then Y leaves with status 0 and a plain screen,
# and the configuration file now holds the defaults.
build=$1
source "$(dirname "$0")/lib/tmux.sh"
dir=$(mktemp -d)
e2e_start "$dir" "$build/qtr5500"
e2e_wait_for "Press Any Key To Continue"
e2e_screen | grep -qF "QTR5500 Two-Way FM Radio" || e2e_fail "no product line on the title screen"
e2e_screen | grep -qF "VERSION R01.01.00" || e2e_fail "no version on the title screen"
e2e_keys x
e2e_wait_for "MAIN MENU"
for text in "KESTRAVO Field Programming Tool" "Select function key F1 - F10." \
            "F3  - GET/ SAVE/ PROGRAM codeplug data from/ to disk or radio" \
            "F10 - EXIT field programming tool and return to DOS" \
            "HELP              GET    CHANGE   PRINT                           SETUP    EXIT"; do
  e2e_screen | grep -qF -- "$text" || e2e_fail "main menu lacks: $text"
done
e2e_exit_program "$dir"
sleep 0.2
# A plain screen: only the line the shell wrapper printed nothing; the
# program's screen is gone.
e2e_screen | grep -q "MAIN MENU" && e2e_fail "the menu is still on the screen after the exit"
[ "$(od -An -tx1 "$dir/qtr5500.cfg" | tr -d ' \n')" = "004301" ] || e2e_fail "qtr5500.cfg is not 00 43 01"
e2e_stop

# Ctrl-C and Ctrl-backslash never end the program; SIGTERM ends it with the
# terminal restored.
rm -f "$dir/.e2e-exit"
E2E_SESSION="$E2E_SESSION-2"
e2e_start "$dir" "$build/qtr5500"
e2e_wait_for "Press Any Key To Continue"
e2e_keys Enter
e2e_wait_for "MAIN MENU"
e2e_keys C-c 'C-\'
sleep 0.5
[ -f "$dir/.e2e-exit" ] && e2e_fail "Ctrl-C or Ctrl-backslash ended the program"
e2e_screen | grep -qF "MAIN MENU" || e2e_fail "the menu is gone after Ctrl-C"
pid=$(e2e_tmux list-panes -t "$E2E_SESSION" -F '#{pane_pid}')
pkill -TERM -P "$pid" -x qtr5500 || e2e_fail "no program to stop"
status=$(e2e_wait_exit "$dir")
sleep 0.2
e2e_screen | grep -q "MAIN MENU" && e2e_fail "the menu is still on the screen after SIGTERM"
e2e_stop
rm -rf "$dir"
echo "startup journey passed"
