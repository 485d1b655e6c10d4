# Steps of the journeys through the CHANGE/ CREATE/ VIEW menu. Source it
# after tmux.sh. Every menu flushes the keyboard before it reads a key, so
# each key is sent only after the screen shows that the one before it was
# taken.
#   reverse_at ROW TEXT       wait until TEXT stands in reverse on screen row ROW
#   key_reverse KEY ROW TEXT  send KEY, then reverse_at ROW TEXT
#   key_wait KEY TEXT         send KEY, then wait for TEXT on the screen
#   create_model N KEY R...   from the MAIN MENU: model N (N times Up), then
#                             after Tab KEY (Up or Down) once for each range
#                             R it steps through; left on the menu
#   save_archive NAME         from the MAIN MENU: SAVE a codeplug without description
#                             as C:NAME (NAME its description too), back on the MAIN MENU
MODEL_NUMBERS=(- QTR-DVS056-A00 QTR-DVS128-A00 QTR-DUS056-A00 QTR-DUS128-A00 QTR-DVX128-A00
  QTR-DUX128-A00 QTR-TVS056-A00 QTR-TVS128-A00 QTR-TUS056-A00 QTR-TUS128-A00 QTR-TVX128-A00
  QTR-TUX128-A00)
RANGE_TEXTS=(- "136-162 MHz" "146-174 MHz" "403-430 MHz" "440-470 MHz")
MAIN_MENU="F9  - SETUP computer configuration"
E2E_REVERSE=$'\e[30m\e[47m'
reverse_at() {
  local row=$1 text=$2 i=0
  while [ "$i" -lt 100 ]; do
    if e2e_screen_escapes 2>/dev/null | sed -n "$((row + 1))p" | grep -qF -- "$E2E_REVERSE$text"; then
      return 0
    fi
    sleep 0.1; i=$((i + 1))
  done
  e2e_fail "did not see \"$text\" in reverse on row $row"
}
key_reverse() { e2e_keys "$1"; reverse_at "$2" "$3"; }
key_wait() { e2e_keys "$1"; e2e_wait_for "$2"; }
create_model() {
  local model=$1 rangeKey=$2 n
  shift 2
  key_wait F4 "F5  - ZONE DATA"
  key_wait F2 "MODEL NO."
  for n in $(seq 1 "$model"); do key_reverse Up 9 "${MODEL_NUMBERS[$n]}"; done
  key_reverse Tab 14 "           "
  for n in "$@"; do key_reverse "$rangeKey" 14 "${RANGE_TEXTS[$n]}"; done
  key_wait F10 "Model: ${MODEL_NUMBERS[$model]}"
  e2e_wait_for "F10 - EXIT and return to MAIN MENU"
}
# Types TEXT one key at a time, each seen as PREFIX and the text so far, then Enter.
type_field() {
  local prefix=$1 typed="" ch
  for ch in $(echo "$2" | fold -w1); do
    e2e_keys "$ch"
    typed="$typed$ch"
    e2e_wait_for "$prefix$typed"
  done
  e2e_keys Enter
}
save_archive() {
  key_wait F3 "GET/ SAVE/ PROGRAM MENU"
  key_wait F7 "Enter desired radio description."
  type_field "" "$1"
  e2e_wait_for "Is this description correct?"
  key_wait y "Name of archive file to save to"
  type_field "C:" "$1"
  e2e_wait_for "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
  key_wait F10 "$MAIN_MENU"
}
