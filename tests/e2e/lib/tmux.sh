# Shared steps for the end-to-end journeys: the real binary in tmux at 80x25
# in a fresh working folder. Source it; it defines:
#   e2e_start DIR CMD...   start CMD in a new 80x25 tmux session, working folder DIR
#   e2e_keys KEY...        send keys (tmux names: F1, Escape, Enter, BTab, ...)
#   e2e_screen             print the pane's text
#   e2e_wait_for TEXT [S]  wait until TEXT is on the screen (default 10 s), else fail
#   e2e_fail MESSAGE       print the screen and fail
#   type_text PREFIX TEXT  type TEXT one key at a time, each seen after PREFIX, then Enter
#   e2e_start_at_main_menu DIR  the program ($build/qtr5500) started, past its title screen
#   e2e_exit_program DIR [TEXT]  leave from the MAIN MENU with F10 and Y, status 0
#   e2e_stop               end the session
set -u
E2E_SESSION="qtr-e2e-$$-${RANDOM}"
E2E_SOCKET="qtr-e2e-$$"
e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }
e2e_start() {
  local dir=$1; shift
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$dir" \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $*; echo \"E2E-EXIT=\$?\" > '$dir/.e2e-exit'; sleep 600"
  e2e_tmux set-option -t "$E2E_SESSION" escape-time 0 >/dev/null
}
e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_screen_escapes() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }
e2e_fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  e2e_screen || true
  e2e_stop
  exit 1
}
e2e_wait_for() {
  local text=$1 limit=${2:-10} i=0
  while [ "$i" -lt $((limit * 10)) ]; do
    if e2e_screen 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.1; i=$((i + 1))
  done
  e2e_fail "did not see: $text"
}
e2e_wait_exit() {
  local dir=$1 limit=${2:-10} i=0
  while [ "$i" -lt $((limit * 10)) ]; do
    [ -f "$dir/.e2e-exit" ] && { cat "$dir/.e2e-exit"; return 0; }
    sleep 0.1; i=$((i + 1))
  done
  e2e_fail "the program did not end"
}
# Starts the program in DIR and passes the title screen with a key.
e2e_start_at_main_menu() {
  local dir=$1
  e2e_start "$dir" "$build/qtr5500"
  e2e_wait_for "Press Any Key To Continue"
  e2e_keys x
  e2e_wait_for "MAIN MENU"
}
# From the MAIN MENU: F10, TEXT seen on the exit question (by default the
# question itself), then Y; the program must end with status 0.
e2e_exit_program() {
  local dir=$1 text=${2:-"Do you want to exit the field programming tool?"} status
  e2e_keys F10
  e2e_wait_for "$text"
  e2e_keys y
  status=$(e2e_wait_exit "$dir")
  [ "$status" = "E2E-EXIT=0" ] || e2e_fail "exit status: $status"
}
# One key at a time, each seen on the screen (after PREFIX, upper-cased)
# before the next.
type_text() {
  local prefix=$1 typed=""
  for ch in $(echo "$2" | fold -w1); do
    e2e_keys "$ch"
    typed="$typed$(echo "$ch" | tr a-z A-Z)"
    e2e_wait_for "$prefix$typed"
  done
  e2e_keys Enter
}
# The server ends a moment after kill-server returns: a session started
# meanwhile would meet the ending server ("server exited unexpectedly"), so
# this waits until no server answers, for at most 5 s.
e2e_stop() {
  local i=0
  e2e_tmux kill-server 2>/dev/null || true
  while [ "$i" -lt 100 ] && ! e2e_tmux list-sessions 2>&1 | grep -q "no server running"; do
    sleep 0.05; i=$((i + 1))
  done
}
trap e2e_stop EXIT
