# Shared steps of the printing journeys. Source it after lib/tmux.sh.
# printed FILE REGEX: waits (10 s at most) until the print file holds a line
# matching REGEX (on the job's last page) and ends in the job's closing form
# feed; fails when it never does.
printed() {
  local i=0
  until [ -f "$1" ] && grep -qE -- "$2" "$1" && [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\f' ]; do
    [ "$i" -lt 100 ] || e2e_fail "nothing printed matches: $2"
    sleep 0.1; i=$((i + 1))
  done
}

# get_archive_and_open_print_menu NAME: from the MAIN MENU, GET the archive
# NAME of drive A (typed one key at a time, each seen in the field before the
# next), back to the MAIN MENU and on to the PRINT MENU.
get_archive_and_open_print_menu() {
  local name=$1 typed="" i
  e2e_keys F3
  e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
  e2e_keys F3
  e2e_wait_for "Enter desired archive disk file name."
  for ((i = 0; i < ${#name}; i++)); do
    e2e_keys "${name:i:1}"; typed="$typed${name:i:1}"; e2e_wait_for "A:$typed"
  done
  e2e_keys Enter
  e2e_wait_for "Is this the correct file?"
  e2e_keys y
  e2e_wait_for "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
  e2e_keys F10
  e2e_wait_for "F9  - SETUP computer configuration"
  e2e_keys F5
  e2e_wait_for "F3  - PRINT BLANK WORKSHEET"
}
