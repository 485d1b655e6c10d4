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
