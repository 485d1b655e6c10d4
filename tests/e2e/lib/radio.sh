# Shared steps for the journeys with a simulated radio; source it after
# lib/tmux.sh, with $build and $dir (the working folder) set before use:
#   connect_radio OPTION...   start the radio simulator on $dir/COM1 (4 times
#                             faster than a real adapter unless OPTION gives a
#                             --time-scale; 1 is real timing); sets sim_pid
#   stop_radio                stop it (its memory file is then written)
#   transfer KEY SCREEN DONE [S]  a radio transfer from the GET/SAVE/PROGRAM MENU
#                             (a codeplug in memory discarded): KEY, F2, and DONE
#                             within S seconds (default 300); a bus failure or a
#                             verification error fails the journey at once
#   save_codeplug_as DESCRIPTION NAME  from that menu: SAVE the codeplug as C:NAME
#                             ($dir/NAME.qtr, NAME upper case) with DESCRIPTION
#   now_ms                    the monotonic time in milliseconds
sim_pid=""
stop_radio() {
  if [ -n "$sim_pid" ]; then
    kill -CONT "$sim_pid" 2>/dev/null
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=""
  fi
}
trap 'stop_radio; e2e_stop' EXIT
# connect_radio OPTION...: a simulated radio on the working folder's COM1.
connect_radio() {
  local scale=(--time-scale 4)
  case " $* " in *" --time-scale "*) scale=() ;; esac
  "$build/qtr5500-radiosim" --socket "$dir/COM1" "${scale[@]}" "$@" 2>>"$dir/radiosim.log" &
  sim_pid=$!
  local i=0
  while [ ! -S "$dir/COM1" ] && [ "$i" -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  [ -S "$dir/COM1" ] || e2e_fail "the radio simulator did not start: $(cat "$dir/radiosim.log")"
}

# open_radio_screen MENU_KEY SCREEN_TEXT: from the GET/SAVE/PROGRAM MENU to
# the READ or PROGRAM screen, a codeplug in memory discarded first (Y to the
# discard question).
open_radio_screen() {
  local menu_key=$1 screen_text=$2 i
  e2e_keys "$menu_key"
  for i in $(seq 100); do
    if e2e_screen | grep -qF -- "$screen_text"; then break; fi
    if e2e_screen | grep -qF -- "Do you wish to discard this data and start over?"; then
      e2e_keys y
      break
    fi
    sleep 0.1
  done
  e2e_wait_for "$screen_text"
}

# The simulator's wire keeps its own time: a machine busy with the tests
# running beside a journey slows a transfer down but never breaks it, so a
# failed transfer fails the journey.
# transfer MENU_KEY SCREEN_TEXT DONE_TEXT [SECONDS]: from the menu.
transfer() {
  local menu_key=$1 screen_text=$2 done_text=$3 limit=${4:-300} i
  local failures="Serial Bus Failure|Verification error"
  open_radio_screen "$menu_key" "$screen_text"
  e2e_keys F2
  for i in $(seq $((limit * 10))); do
    if e2e_screen | grep -qF -- "$done_text"; then return 0; fi
    if e2e_screen | grep -qE -- "$failures"; then
      e2e_fail "the transfer failed: $(e2e_screen | grep -oE -- "($failures)[A-Za-z .]*" | head -1)"
    fi
    sleep 0.1
  done
  e2e_fail "did not see: $done_text"
}

save_codeplug_as() {
  local file
  file="$dir/$(echo "$2" | tr a-z A-Z).qtr"
  e2e_keys F7
  e2e_wait_for "Enter desired radio description."
  type_text "║" "$1"
  e2e_wait_for "Is this description correct?"
  e2e_keys y
  e2e_wait_for "Name of archive file to save to"
  type_text "C:" "$2"
  e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
  sleep 0.2
  [ -f "$file" ] || e2e_fail "$file was not written"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
