#!/usr/bin/env bash
# The program on the terminals a technician meets, on every screen:
# - each screen under TERM=screen, TERM=linux, TERM=vt100 (in the C locale,
#   with the line-drawing characters) and xterm in the C locale shows what
#   it shows under xterm in UTF-8, and takes its keys there (F1 to F10,
#   Shift-Tab, Ins, Del and the arrows, in either cursor key mode);
# - a terminal made smaller than 80 x 25 shows the request to enlarge it,
#   and made large again shows the screen whole, as it was;
# - SIGHUP and SIGTERM end the program with the terminal restored (plain
#   screen, cursor shown, keypad and alternate screen off, the terminal
#   settings as the shell had them), as leaving with F10 does;
# - a terminal that hangs up without a signal ends the program;
# - a terminal that cannot place the cursor (TERM=dumb) and a terminal type
#   that nothing describes are refused with one line on standard error.
# The walks run side by side, each in its own tmux session and folder.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
export LC_ALL=C.UTF-8  # columns of the screen text are characters, not bytes
started=$SECONDS
top=$(mktemp -d)
POLL=0.02
MAIN="F9  - SETUP computer configuration"
GSP="F9  - RENAME/ DELETE archive disk files"
CCV="F5  - ZONE DATA"
PRN="F3  - PRINT BLANK WORKSHEET"
LANES=4  # signal lanes beside the five walks

# A failure ends only its own walk (the others run on); the journey fails
# at the end.
e2e_fail() {
  echo "FAIL ($E2E_SESSION): $*"
  echo "---- screen ----"
  e2e_screen || true
  [ -s "${dir:-/nonexistent}/.stderr" ] && { echo "---- standard error ----"; head -c 2000 "$dir/.stderr"; }
  e2e_tmux kill-session -t "$E2E_SESSION" 2>/dev/null
  exit 1
}

# The program started in $dir under terminal type TYPE and locale LOCALE;
# the shell around it keeps the terminal settings from before and after
# and the exit status, then writes a line to the terminal.
start_program() {
  local type=$1 locale=$2
  rm -f "$dir/.e2e-exit" "$dir/.stty-before" "$dir/.stty-after" "$dir/.stderr"
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$dir" \
    "stty -g > .stty-before; env -u LC_ALL TERM=$type LANG=$locale $build/qtr5500 2> .stderr; s=\$?; stty -g > .stty-after; echo \"E2E-EXIT=\$s\" > .e2e-exit; echo 'shell: back'; sleep 600"
  e2e_tmux set-option -t "$E2E_SESSION" escape-time 0 >/dev/null
  wait_text "Press Any Key To Continue"
  step x "$MAIN"
}
state() {
  e2e_tmux capture-pane -p -e -t "$E2E_SESSION"
  e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_x},#{cursor_y},#{cursor_flag}'
}
# What a person sees: the cells as they look, and the cursor where it is
# shown.
looks() {
  e2e_tmux capture-pane -p -e -t "$E2E_SESSION" | python3 "$(dirname "$0")/lib/visible_screen.py"
  e2e_tmux display-message -p -t "$E2E_SESSION" '#{?cursor_flag,#{cursor_x} #{cursor_y},hidden}'
}
cursor() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_y} #{cursor_x}'; }
wait_text() {
  local i=0
  until e2e_screen | grep -qF -- "$1"; do
    i=$((i + 1)); [ "$i" -lt 250 ] || e2e_fail "did not see: $1"; sleep $POLL
  done
}
# A menu flushes the keyboard before each key: a key is sent only once the
# screen has changed for the one before. KEY (a tmux key name, or hex bytes
# after -H), then the screen changes and shows TEXT.
step() {
  local before i=0 text=${*: -1}
  before=$(state)
  e2e_keys "${@:1:$#-1}"
  until [ "$(state)" != "$before" ] && e2e_screen | grep -qF -- "$text"; do
    i=$((i + 1)); [ "$i" -lt 250 ] || e2e_fail "the key ${*:1:$#-1} did not lead to: $text"
    sleep $POLL
  done
}
# The same for a key that only moves the cursor to ROW COL.
step_to() {
  local before i=0 row=$1 col=$2
  shift 2
  before=$(state)
  e2e_keys "$@"
  until [ "$(state)" != "$before" ] && [ "$(cursor)" = "$row $col" ]; do
    i=$((i + 1)); [ "$i" -lt 250 ] || e2e_fail "the key $* did not move the cursor to $row $col"
    sleep $POLL
  done
}
# From the MAIN MENU: GET C:NAME (the codeplug held before discarded),
# back on the MAIN MENU.
get_archive() {
  step F3 "$GSP"
  if [ -n "${loaded:-}" ]; then
    step F3 "Press Y to discard all data"
    step y "Name of archive file to get"
  else
    step F3 "Name of archive file to get"
  fi
  step "$1" "C:$1"
  step Enter "Is this the correct file?"
  step y "F3  - GET codeplug data from ARCHIVE DISK FILE"
  step F10 "$MAIN"
  loaded=$1
}

# Every screen: its name, the codeplug it needs (- none, A or B, archives
# made below), the steps from the MAIN MENU to it, and back.
SCREENS=(
  "MAIN MENU|-||"
  "help viewer|-|F1=PAGE 1|Escape=$MAIN"
  "SETUP MENU|-|F9=F2  - SETUP COMPUTER|F10=$MAIN"
  "SETUP COMPUTER|-|F9=F2  - SETUP COMPUTER;F2=Screen Display Type|F10=F2  - SETUP COMPUTER;F10=$MAIN"
  "PRINT MENU|-|F5=$PRN|F10=$MAIN"
  "GET/ SAVE/ PROGRAM MENU|-|F3=$GSP|F10=$MAIN"
  "READ RADIO|-|F3=$GSP;F2=Press F2 to read data from radio codeplug.|F10=$GSP;F10=$MAIN"
  "RENAME/ DELETE MENU|-|F3=$GSP;F9=F2  - RENAME archive disk file|F10=$GSP;F10=$MAIN"
  "GET ARCHIVE FILE|-|F3=$GSP;F3=Name of archive file to get|Escape=$GSP;F10=$MAIN"
  "SAVE ARCHIVE FILE|A|F3=$GSP;F7=Enter radio description (Eg|Escape=Press Y if description is correct;y=Name of archive file to save to;Escape=Data not saved;=$GSP;F10=$MAIN"
  "PROGRAM RADIO|A|F3=$GSP;F8=Press F2 to program data into radio codeplug.|Escape=$MAIN"
  "PRINT CODEPLUG DATA|A|F5=$PRN;F2=PRINT: CODEPLUG DATA|Escape=Press Y if description is correct;y=$PRN;F10=$MAIN"
  "CHANGE/ CREATE/ VIEW MENU|A|F4=$CCV|F10=$MAIN"
  "MODEL|A|F4=$CCV;F2=CHANGE/ CREATE/ VIEW: MODEL|F10=$CCV;F10=$MAIN"
  "OPTIONS|A|F4=$CCV;F3=CHANGE/ CREATE/ VIEW: OPTIONS|F10=$CCV;F10=$MAIN"
  "MODE DATA|A|F4=$CCV;F4=CHANGE/ CREATE/ VIEW: MODE DATA|F10=$CCV;F10=$MAIN"
  "ZONE DATA|A|F4=$CCV;F5=CHANGE/ CREATE/ VIEW: ZONE DATA|F10=$CCV;Escape=$MAIN"
  "SEL CT/DCS|A|F4=$CCV;F6=CHANGE/ CREATE/ VIEW: SEL. CT/DCS|F10=$CCV;F10=$MAIN"
  "SEL SINGLETONE|A|F4=$CCV;F7=CHANGE/ CREATE/ VIEW: SEL. SINGLETONE|F10=$CCV;F10=$MAIN"
  "ANI|A|F4=$CCV;F8=CHANGE/ CREATE/ VIEW: ANI SIGNALLING|Escape=$MAIN"
  "OTHER DATA|A|F4=$CCV;F9=CHANGE/ CREATE/ VIEW: OTHER DATA|F10=$CCV;F10=$MAIN"
  "DUAL SINGLETONE|B|F4=F7  - DUAL SINGLETONE DATA;F7=CHANGE/ CREATE/ VIEW: DUAL SINGLETONE|F10=F7  - DUAL SINGLETONE DATA;F10=$MAIN"
)
field() { local f; IFS='|' read -ra f <<< "$1"; echo "${f[$2]:-}"; }
# Steps written "KEY=TEXT;KEY=TEXT...": a step "=TEXT" waits for TEXT
# after the one before without a key.
steps_of() {
  local s
  IFS=';' read -ra s <<< "$1"
  for s in "${s[@]}"; do
    [ -z "$s" ] && continue
    if [ -z "${s%%=*}" ]; then wait_text "${s#=}"; else step "${s%%=*}" "${s#*=}"; fi
  done
}
reach() {  # screen number
  local needs
  needs=$(field "${SCREENS[$1]}" 1)
  [ "$needs" = - ] || [ "${loaded:-}" = "$needs" ] || get_archive "$needs"
  steps_of "$(field "${SCREENS[$1]}" 2)"
}
leave() { steps_of "$(field "${SCREENS[$1]}" 3)"; }

# A terminal smaller than 80 x 25 (three shapes in turn), then 80 x 25
# again: the request to enlarge it, then the screen exactly as it was.
SHAPES=("60 20" "80 24" "79 25")
resize_and_back() {
  local before i=0 shape
  read -ra shape <<< "${SHAPES[$(($1 % 3))]}"
  before=$(looks)
  e2e_tmux resize-window -t "$E2E_SESSION" -x "${shape[0]}" -y "${shape[1]}"
  wait_text "Please enlarge the terminal to 80 x 25."
  e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
  until [ "$(looks)" = "$before" ]; do
    i=$((i + 1))
    if [ "$i" -ge 100 ]; then
      diff <(echo "$before" | tr ' ' '\n') <(looks | tr ' ' '\n') | head -20
      e2e_fail "$(field "${SCREENS[$1]}" 0) did not come back whole after ${shape[0]}x${shape[1]}"
    fi
    sleep $POLL
  done
}

# After the program has ended: status 0, nothing on standard error, the
# terminal settings as before, the cursor shown, keypad, insert mode and the
# alternate screen off, and the shell's line in plain characters on an
# otherwise empty screen: at the top where the shell's own screen came back
# (a terminal of TYPE with an alternate screen), else at the bottom, where
# curses leaves the cursor when it ends on the program's plain screen (the
# line feed after the line scrolls it up to row 24).
check_restored() {
  local what=$1 type=$2 status flags row=24
  status=$(e2e_wait_exit "$dir" 5)
  [ "$status" = "E2E-EXIT=0" ] || e2e_fail "$what: exit status $status"
  [ -s "$dir/.stderr" ] && e2e_fail "$what: standard error: $(head -c 300 "$dir/.stderr")"
  cmp -s "$dir/.stty-before" "$dir/.stty-after" || e2e_fail "$what: the terminal settings were not restored"
  wait_text "shell: back"
  flags=$(e2e_tmux display-message -p -t "$E2E_SESSION" \
    '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag} #{insert_flag} #{wrap_flag}')
  [ "$flags" = "0 1 0 0 0 1" ] ||
    e2e_fail "$what: alternate, cursor, cursor keys, keypad, insert, wrap are $flags, not 0 1 0 0 0 1"
  tput -T "$type" smcup > /dev/null && row=1
  [ "$(e2e_screen_escapes | sed -n ${row}p)" = "shell: back" ] ||
    e2e_fail "$what: the shell's line is not plain on row $row"
  [ -z "$(e2e_screen | sed ${row}d | tr -d ' \n')" ] || e2e_fail "$what: the program's screen is still there"
  e2e_tmux kill-session -t "$E2E_SESSION"
}

# The keys other than the function keys on OTHER DATA and OPTIONS, as raw
# bytes: the arrows in both cursor key modes, Shift-Tab, Ins and Del.
other_keys() {
  steps_of "F4=$CCV;F9=CHANGE/ CREATE/ VIEW: OTHER DATA"
  [ "$(cursor)" = "8 64" ] || e2e_fail "OTHER DATA does not start at 8 64"
  step_to 8 65 -H 1b 5b 43  # Right, ESC [ C
  step_to 8 64 -H 1b 4f 44  # Left, ESC O D
  step_to 8 65 -H 1b 4f 43  # Right, ESC O C
  step_to 8 64 -H 1b 5b 44  # Left, ESC [ D
  step_to 13 64 -H 1b 5b 5a  # Shift-Tab, ESC [ Z
  step_to 8 64 Tab
  step -H 1b 5b 33 7e "... 5000 "  # Del, ESC [ 3 ~
  step -H 1b 5b 32 7e "...  5000"  # Ins, ESC [ 2 ~
  step -l . "... .5000"            # the value as it was
  steps_of "F10=$CCV;F3=CHANGE/ CREATE/ VIEW: OPTIONS"
  e2e_screen | sed -n 8p | grep -qF "OPT01....  NO" || e2e_fail "OPT01 is not NO"
  step -H 1b 5b 41 "OPT01....  YES"  # Up, ESC [ A
  step -H 1b 4f 42 "OPT01....  NO "  # Down, ESC O B
  step -H 1b 4f 41 "OPT01....  YES"  # Up, ESC O A
  step -H 1b 5b 42 "OPT01....  NO "  # Down, ESC [ B
  steps_of "Escape=$MAIN"
}

# One walk: the program under TYPE and LOCALE, every screen reached, its
# text kept in $dir/screens/N, and back; then the other keys and the exit
# with F10 and Y. The walks share the resizing: walk K of COUNT resizes
# screens K, K + COUNT, ..., so that every screen is resized once and every
# terminal resized on some (tmux passes a resize on only after 250 ms).
walk() {
  local type=$1 locale=$2 k=$3 count=$4 n
  mkdir -p "$dir/screens"
  start_program "$type" "$locale"
  for n in "${!SCREENS[@]}"; do
    reach "$n"
    e2e_screen > "$dir/screens/$n"
    [ "$locale" = C ] && { e2e_screen_escapes | sed -n 1p | grep -q $'\x0e\|\e(0' ||
      e2e_fail "$(field "${SCREENS[$n]}" 0): no line-drawing characters in the C locale"; }
    [ $(((n - k) % count)) = 0 ] && resize_and_back "$n"
    leave "$n"
  done
  get_archive A
  other_keys
  step F10 "Make sure you have saved current radio codeplug data!"
  e2e_keys y
  check_restored "$type $locale: F10 and Y" "$type"
}

# One signal on one screen: the program started, the screen reached, the
# signal sent to the program alone.
signal_on() {
  local n=$1 sig=$2 pane
  loaded=
  start_program xterm-256color C.UTF-8
  reach "$n"
  pane=$(e2e_tmux list-panes -t "$E2E_SESSION" -F '#{pane_pid}')
  pkill "-$sig" -P "$pane" -x qtr5500 || e2e_fail "no program to send $sig to"
  check_restored "SIG$sig on $(field "${SCREENS[$n]}" 0)" xterm-256color
}

# A lane: its own folder with the archives, its own tmux session.
lane() {
  local name=$1
  shift
  dir=$top/$name
  mkdir -p "$dir"
  cp "$src"/data/* "$top/base"/*.qtr "$dir/"
  E2E_SESSION="qtr-e2e-$$-$name"
  "$@"
}

# The archives: A, a 128-mode codeplug with OTHER DATA (OPT09), SEL CT/DCS
# (OPT13), SEL SINGLETONE (OPT16) and ANI (OPT20); B, a 56-mode codeplug
# with DUAL SINGLETONE (OPT17).
make_archive() {
  local name=$1 ups=$2 i
  shift 2
  step F4 "$CCV"
  step F2 "MODEL NO."
  for i in $(seq "$ups"); do step Up ""; done
  step Tab "FREQUENCY RANGE"
  step Up "136-162 MHz"
  step F10 "Model: "
  step F3 "PAGE 1 OF 3"
  for i in "$@"; do
    case $i in
      T) step Tab "" ;;
      U) step Up "" ;;
      N) step F4 "PAGE 2 OF 3" ;;
    esac
  done
  step F10 "$CCV"
  step F10 "$MAIN"
  step F3 "$GSP"
  step F7 "Enter desired radio description."
  step Enter "Press Y if description is correct"
  step y "Name of archive file to save to"
  step "$name" "C:$name"
  step Enter "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
  step F10 "$MAIN"
}
make_archives() {
  start_program xterm-256color C.UTF-8
  make_archive A 2 T T T T T T T T U N U T T T U T T T T U
  step F4 "$CCV"
  step F2 "MODEL NO."
  step F2 "Do you want to discard current model and all of its data?"
  step y "MODEL NO."
  step F10 "$CCV"
  step F10 "$MAIN"
  make_archive B 1 N T T T T U
  step F10 "Make sure you have saved current radio codeplug data!"
  e2e_keys y
  check_restored "F10 and Y after saving" xterm-256color
  [ -f "$dir/A.qtr" ] && [ -f "$dir/B.qtr" ] || e2e_fail "the archives were not written"
}

# Refused at start on a terminal of TYPE: status 1, one line on standard
# error that says TEXT, and nothing on the terminal.
refused() {
  local type=$1 text=$2 status
  dir=$top/refused-$type
  mkdir -p "$dir"
  E2E_SESSION="qtr-e2e-$$-refused-$type"
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$dir" \
    "env TERM=$type $build/qtr5500 2> .stderr; echo \"E2E-EXIT=\$?\" > .e2e-exit; sleep 600"
  status=$(e2e_wait_exit "$dir" 5)
  [ "$status" = "E2E-EXIT=1" ] || e2e_fail "TERM=$type: exit status $status"
  [ "$(wc -l < "$dir/.stderr")" -eq 1 ] && grep -qF "$text" "$dir/.stderr" ||
    e2e_fail "TERM=$type: standard error is: $(cat "$dir/.stderr")"
  [ -z "$(e2e_screen | tr -d ' \n')" ] || e2e_fail "TERM=$type: the terminal got a screen"
  e2e_tmux kill-session -t "$E2E_SESSION"
}

# A session that keeps the tmux server up while the walks come and go.
e2e_tmux new-session -d -s "qtr-e2e-$$-keeper" -x 80 -y 25 "sleep 600"
failed=0
( refused dumb 'the terminal type "dumb" cannot place the cursor' ) || failed=1
( refused no-such-terminal 'the terminal type "no-such-terminal" is unknown' ) || failed=1

mkdir -p "$top/base"
( dir=$top/base; cp "$src"/data/* "$dir/"; E2E_SESSION="qtr-e2e-$$-base"; make_archives ) || failed=1
[ "$failed" = 0 ] || { e2e_stop; exit 1; }

# The walks on each terminal and the signals on each screen, side by side.
VARIANTS=("ref xterm-256color C.UTF-8" "screen screen C.UTF-8" "linux linux C.UTF-8"
  "vt100 vt100 C" "xterm-C xterm-256color C")
pids=()
for k in "${!VARIANTS[@]}"; do
  read -r name type locale <<< "${VARIANTS[$k]}"
  ( lane "$name" walk "$type" "$locale" "$k" "${#VARIANTS[@]}" ) &
  pids+=($!)
done
cases=()
for n in "${!SCREENS[@]}"; do cases+=("$n HUP" "$n TERM"); done
for ((l = 0; l < LANES; l++)); do
  (
    for ((c = l; c < ${#cases[@]}; c += LANES)); do
      read -r n sig <<< "${cases[$c]}"
      lane "sig$l" signal_on "$n" "$sig" || exit 1
      rm -rf "$top/sig$l"
    done
  ) &
  pids+=($!)
done

# A hang-up without a signal (the program in a session of its own, so the
# kernel sends it none): the program ends by itself, never spins on.
(
  dir=$top/hangup
  mkdir -p "$dir"
  E2E_SESSION="qtr-e2e-$$-hangup"
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$dir" \
    "env TERM=xterm-256color setsid sh -c 'echo \$\$ > .pid; exec $build/qtr5500' 2> .stderr; sleep 600"
  wait_text "Press Any Key To Continue"
  pid=$(cat "$dir/.pid")
  e2e_tmux kill-session -t "$E2E_SESSION"
  alive() { [ -r "/proc/$pid/stat" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat")" != Z ]; }
  for i in $(seq 100); do alive || break; sleep 0.05; done
  if alive; then
    kill -TERM "$pid"
    echo "FAIL: the program went on after its terminal hung up"
    exit 1
  fi
  if [ -s "$dir/.stderr" ]; then
    echo "FAIL: after the hang-up: $(head -c 300 "$dir/.stderr")"
    exit 1
  fi
) &
pids+=($!)
for p in "${pids[@]}"; do wait "$p" || failed=1; done

# Every screen on every terminal shows the text it shows on xterm in UTF-8;
# in the C locale the frame is drawn with the terminal's line-drawing set.
python3 - "$top" "${#SCREENS[@]}" "${VARIANTS[@]}" <<'EOF' || failed=1
import sys
top, count, variants = sys.argv[1], int(sys.argv[2]), [v.split() for v in sys.argv[3:]]
# The line-drawing set's letters for the frame characters (single and
# double lines alike); any other character the C locale cannot show is "?".
acs = {}
for letter, chars in {"q": "═─", "x": "║│", "l": "╔┌", "k": "╗┐", "m": "╚└╙", "j": "╝┘╜",
                      "w": "╦┬", "v": "╩┴", "t": "╠├", "u": "╣┤", "n": "╬┼"}.items():
    for ch in chars:
        acs[ch] = letter
def in_c_locale(text):
    return "".join(ch if ord(ch) < 0x80 else acs.get(ch, "?") for ch in text)
faults = 0
for name, _, locale in variants[1:]:
    for n in range(count):
        try:
            ref = open(f"{top}/ref/screens/{n}").read()
            got = open(f"{top}/{name}/screens/{n}").read()
        except OSError:
            continue  # a failed walk has said so
        want = in_c_locale(ref) if locale == "C" else ref
        if got != want:
            faults += 1
            print(f"FAIL: screen {n} under {name} differs from xterm:")
            for row, (w, g) in enumerate(zip(want.splitlines(), got.splitlines())):
                if w != g:
                    print(f"  row {row}: want {w!r}\n          got  {g!r}")
sys.exit(1 if faults else 0)
EOF

e2e_stop
rm -rf "$top"
[ "$failed" = 0 ] || exit 1
echo "terminal robustness journey passed in $((SECONDS - started)) s"
