# Shared steps for the journeys with a simulated radio; source it after
# lib/tmux.sh, with $build and $dir (the working folder) set before use:
#   connect_radio OPTION...   start the radio simulator on $dir/COM1
#   stop_radio                stop it (its memory file is then written)
#   transfer KEY SCREEN DONE  a radio transfer from the GET/SAVE/PROGRAM MENU
#                             (a codeplug in memory discarded), tried again
#                             after a bus failure
sim_pid=""
stop_radio() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=""
  fi
}
trap 'stop_radio; e2e_stop' EXIT
# connect_radio OPTION...: a simulated radio on the working folder's COM1.
connect_radio() {
  "$build/qtr5500-radiosim" --socket "$dir/COM1" --time-scale 4 "$@" \
    2>>"$dir/radiosim.log" &
  sim_pid=$!
  local i=0
  while [ ! -S "$dir/COM1" ] && [ "$i" -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  [ -S "$dir/COM1" ] || e2e_fail "the radio simulator did not start: $(cat "$dir/radiosim.log")"
}

# The bus runs in real time: on a heavily loaded machine an echo can miss
# its 12.7 ms, or the simulated radio can take a late byte for the start of
# a new message and drop a write. The transfer then ends with a bus failure
# or a verification error, as it would with a loose cable, and the
# technician presses a key and tries again a little later (tests running
# beside this one load the machine for a few seconds at a time).
# transfer MENU_KEY SCREEN_TEXT DONE_TEXT: from the menu, at most 6 tries.
transfer() {
  local menu_key=$1 screen_text=$2 done_text=$3 try i
  local failures="Serial Bus Failure|Verification error"
  for try in 1 2 3 4 5 6; do
    e2e_keys "$menu_key"
    # A codeplug in memory is discarded first (Y to the discard question).
    for i in $(seq 100); do
      if e2e_screen | grep -qF -- "$screen_text"; then break; fi
      if e2e_screen | grep -qF -- "Do you wish to discard this data and start over?"; then
        e2e_keys y
        break
      fi
      sleep 0.1
    done
    e2e_wait_for "$screen_text"
    e2e_keys F2
    for i in $(seq 2400); do
      if e2e_screen | grep -qF -- "$done_text"; then return 0; fi
      if e2e_screen | grep -qE -- "$failures"; then break; fi
      sleep 0.1
    done
    e2e_screen | grep -qE -- "$failures" || e2e_fail "did not see: $done_text"
    echo "try $try: $(e2e_screen | grep -oE -- "($failures)[A-Za-z .]*" | head -1), again"
    e2e_wait_for "Press any key to continue."
    e2e_keys x
    e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
    # A programming run takes about a minute: stop while ctest still listens.
    [ "$SECONDS" -lt 200 ] || e2e_fail "no time left for another try"
    sleep $((try * 2))
  done
  e2e_fail "six failed transfers in a row"
}

