#!/usr/bin/env bash
# The selectable CT/DCS and singletone lists, the ANI values and the other
# data of a new 128-mode codeplug filled in on their screens (OPT13, OPT16,
# OPT20, OPT09 and OPT11 switched on first), saved, got back and read again
# on the screens; then a 56-mode codeplug with dual singletone (OPT17). The
# selectable tables and the internal bytes of each archive must be those
# built below from the record layouts, without the program.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/codeplug_edit.sh"
export LC_ALL=C.UTF-8  # columns of the screen text are characters, not bytes
dir=$(mktemp -d)

# Where the terminal's cursor stands: "ROW COL".
cursor() { e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_y} #{cursor_x}'; }
cursor_at() {
  local i=0
  while [ "$i" -lt 100 ]; do
    [ "$(cursor)" = "$1 $2" ] && return 0
    sleep 0.1; i=$((i + 1))
  done
  e2e_fail "the cursor is at $(cursor), not at $1 $2"
}
# The WIDTH characters at (ROW, COL) without trailing blanks.
text_at() {
  local line
  line=$(e2e_screen | sed -n "$(($1 + 1))p")
  line=${line:$2:$3}
  echo "${line%"${line##*[! ]}"}"
}
# The field being edited at (ROW, COL), WIDTH wide, gets TEXT: every
# character of what it offers deleted (each Del seen in the field), TEXT
# typed (each key seen in the cursor's move), then KEY ends it. Each key
# waits for the one before, as a technician watching the screen types.
set_field() {
  local row=$1 col=$2 width=$3 text=$4 endKey=$5 old rest i
  cursor_at "$row" "$col"
  old=$(text_at "$row" "$col" "$width")
  rest=$old
  while [ -n "$rest" ]; do
    rest=${rest:1}
    e2e_keys DC
    reverse_at "$row" "$(printf "%-${width}s" "$rest")"
  done
  for ((i = 0; i < ${#text}; i++)); do
    e2e_keys -l "${text:i:1}"
    cursor_at "$row" $((col + i + 1))
  done
  e2e_keys "$endKey"
}
# F2 on a list screen: the entry number typed at (20, COLUMN), Enter.
select_entry() {
  local column=$1 n=$2 i
  e2e_keys F2
  cursor_at 20 "$column"
  for ((i = 0; i < ${#n}; i++)); do
    e2e_keys -l "${n:i:1}"
    cursor_at 20 $((column + i + 1))
  done
  e2e_keys Enter
}
get_archive() {
  key_wait F3 "GET/ SAVE/ PROGRAM MENU"
  key_wait F3 "Do you wish to discard this data and start over?"
  key_wait y "Enter desired archive disk file name."
  type_field "C:" "$1"
  e2e_wait_for "Is this the correct file?"
  key_wait y "F3  - GET codeplug data from ARCHIVE DISK FILE"
  key_wait F10 "$MAIN_MENU"
}
# The archive's selectable tables and internal bytes against the values
# typed here, each table built from the record layouts: a code pair is the
# receive and the transmit code, high byte first; a tone entry the
# frequency, high byte first, and the duration in 35 ms units (1015 ms is
# 29); names are 8 characters.
check_archive() {
  python3 - "$@" <<'EOF' || e2e_fail "$2 is not what was typed"
import sys

kind, path = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
internal = data[:512]
ext_size = 8192 if data[512:514] == b"\x5f\xff" else 2048
external = data[512 : 512 + ext_size]
word = lambda b, at: (b[at] << 8) | b[at + 1]
block = lambda at: word(external, at) - 0x4000
faults = []

def expect(what, got, wanted):
    if got != wanted:
        faults.append(f"{what}: {got!r}, expected {wanted!r}")

def name(text):
    return text.ljust(8).encode()

if kind == "lists":
    codes = {1: (0xF864, 0x840B, "REPEAT 2"), 2: (0x83EB, 0x83EB, "CODE 2"),
             25: (0x0000, 0xFD9B, "CODE 25")}
    tones = {1: (2200, "HOME ST"), 12: (1500, "TONE 12")}
    S, V = 25, 12
    code_table = b"".join(
        bytes([*codes.get(n, (0, 0, ""))[0].to_bytes(2, "big"),
               *codes.get(n, (0, 0, ""))[1].to_bytes(2, "big")]) for n in range(1, S + 1))
    code_names = b"".join(name(codes.get(n, (0, 0, f"CODE {n}"))[2]) for n in range(1, S + 1))
    tone_table = b"".join(
        tones.get(n, (0, ""))[0].to_bytes(2, "big") + bytes([29]) for n in range(1, V + 1))
    tone_names = b"".join(name(tones.get(n, (0, f"TONE {n}"))[1]) for n in range(1, V + 1))
    expect("selectable CT/DCS count", internal[0x1C], S)
    expect("selectable singletone count", internal[0x1E], V)
    T, U = internal[0x1B], internal[0x1D]
    cb, tb = block(4), block(6)
    expect("selectable CT/DCS entries", external[cb : cb + 4 * S], code_table)
    expect("selectable CT/DCS names", external[cb + 4 * T : cb + 4 * T + 8 * S], code_names)
    expect("selectable singletone entries", external[tb : tb + 3 * V], tone_table)
    expect("selectable singletone names", external[tb + 3 * U : tb + 3 * U + 8 * V], tone_names)
    expect("unit ID", word(internal, 0x56), 0x01A3)
    expect("system delay (low 4 bits of 0x50)", internal[0x50] & 0x0F, 7)
    expect("repeater scan resume delay", word(internal, 0x8F), 375)
    expect("non-repeater scan resume delay", word(internal, 0x8D), 500)
    expect("scan timing word", word(internal, 0x91), 500)
    expect("proper CT/DCS detect (bits 2-4 of 0x11)", internal[0x11] & 0x1C, 0x10)
    expect("scan without hang-up (0x93 bit 6)", internal[0x93] & 0x40, 0x40)
    zones, length, zb = internal[0x19], internal[0x1A], block(8)
    hang_up = [external[zb + z * length] & 0x40 for z in range(zones)]
    expect("zones scanning without hang-up", hang_up, [0x40] * 24)
else:
    expect("dual-singletone layout (0x93 bit 5)", internal[0x93] & 0x20, 0x20)
    expect("tone table entries", internal[0x1D], 2)
    tb = block(6)
    expect("dual singletone pair", external[tb : tb + 6], bytes([0x03, 0xE8, 29, 0x08, 0x98, 29]))
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
EOF
}

e2e_start_at_main_menu "$dir"
create_model 2 Up 1

# OPTIONS: OPT09 and OPT11 on page 1, OPT13, OPT16 and OPT20 on page 2.
key_wait F3 "PAGE 1 OF 3"
for row in 8 9 10 11; do key_reverse Tab "$row" "NO "; done
key_reverse Tab 12 "NO         "
for row in 13 14 17; do key_reverse Tab "$row" "NO "; done
key_reverse Up 17 "YES"
key_reverse Tab 18 "NO "
key_reverse Tab 19 "NO "; key_reverse Up 19 "YES"
key_wait F4 "PAGE 2 OF 3"
key_reverse Up 7 "YES"
for row in 8 10 11; do key_reverse Tab "$row" "NO "; done
key_reverse Up 11 "YES"
for row in 12 13; do key_reverse Tab "$row" "NO "; done
key_reverse Tab 14 "NO          "
key_reverse Tab 16 "NO "; key_reverse Up 16 "YES"
key_wait F10 "F6  - SELECTABLE CT/DCS DATA"

# SELECTABLE CT/DCS: entries 1, 2 and 25 (page 2).
key_wait F6 "CHANGE/ CREATE/ VIEW: SEL. CT/DCS"
e2e_wait_for "PAGE 1 OF 2"
set_field 10 9 5 1A Tab
set_field 10 17 5 023 Tab
set_field 10 26 8 "REPEAT 2" Tab
set_field 11 9 5 100.3 Tab
set_field 11 17 5 S Tab
cursor_at 11 26
e2e_keys Tab
cursor_at 12 9
select_entry 50 25
e2e_wait_for "PAGE 2 OF 2"
set_field 14 9 5 754 F10
e2e_wait_for "F7  - SELECTABLE SINGLETONE DATA"

# SELECTABLE SINGLETONE: entries 1 and 12 (in the right half).
key_wait F7 "CHANGE/ CREATE/ VIEW: SEL. SINGLETONE"
set_field 10 12 4 850 Tab
e2e_wait_for "Singletone frequency out of range."
set_field 10 12 4 2200 Tab
set_field 10 22 8 "HOME ST" Tab
cursor_at 11 12
select_entry 52 12
set_field 11 52 4 1500 F10
e2e_wait_for "F8  - ANI SIGNALLING DATA"

# ANI SIGNALLING: unit ID 1A3, system delay 700 ms.
key_wait F8 "CHANGE/ CREATE/ VIEW: ANI SIGNALLING"
set_field 11 11 4 1a3 Tab
set_field 11 26 4 750 Tab
e2e_wait_for "System delay time entered is invalid."
set_field 11 26 4 700 Tab
cursor_at 11 11
[ "$(text_at 11 26 4)" = " 700" ] || e2e_fail "the system delay does not show 700"
e2e_keys F10
e2e_wait_for "F9  - OTHER DATA"

# OTHER DATA: delays of 1.5 and 2.04 seconds, both YES items.
key_wait F9 "CHANGE/ CREATE/ VIEW: OTHER DATA"
set_field 8 64 5 1.5 Tab
set_field 10 64 5 2.04 Tab
set_field 12 64 3 Y Tab
set_field 13 64 3 Y Tab
cursor_at 8 64
[ "$(text_at 10 64 5)" = "2.0" ] || e2e_fail "2.04 seconds does not show as 2.0"
e2e_keys F10
e2e_wait_for "F9  - OTHER DATA"
key_wait F10 "$MAIN_MENU"
save_archive LISTS
[ -f "$dir/LISTS.qtr" ] || e2e_fail "LISTS.qtr was not written"
check_archive lists "$dir/LISTS.qtr"

# GET it back: every value on its screen again.
get_archive LISTS
key_wait F4 "F6  - SELECTABLE CT/DCS DATA"
key_wait F6 "PAGE 1 OF 2"
e2e_wait_for "   1    1A        023    REPEAT 2"  # its transmit code offered for editing
e2e_wait_for "   2    100.3   100.3    CODE 2"
key_wait F8 "PAGE 2 OF 2"
e2e_wait_for "  25      754     CSQ    CODE 25"
e2e_screen | grep -qF "  26      CSQ     CSQ    CODE 26" || e2e_fail "the list was not filled up"
key_wait F10 "F7  - SELECTABLE SINGLETONE DATA"
key_wait F7 "   1       2200      HOME ST "
e2e_wait_for "  12       1500      TONE 12"
key_wait F10 "F8  - ANI SIGNALLING DATA"
key_wait F8 "CHANGE/ CREATE/ VIEW: ANI SIGNALLING"
cursor_at 11 11
[ "$(text_at 11 26 4)" = " 700" ] || e2e_fail "the system delay did not come back"
[ "$(text_at 11 11 4)" = "1A3" ] || e2e_fail "the unit ID is not offered as 1A3"
key_wait F10 "F9  - OTHER DATA"
key_wait F9 "CHANGE/ CREATE/ VIEW: OTHER DATA"
cursor_at 8 64
[ "$(text_at 10 64 5)" = "2.0" ] || e2e_fail "the non-repeater delay did not come back"
[ "$(text_at 12 64 3)" = "YES" ] || e2e_fail "proper detect did not come back"
[ "$(text_at 13 64 3)" = "YES" ] || e2e_fail "scan without hang-up did not come back"
[ "$(text_at 8 64 5)" = "1.500" ] || e2e_fail "the repeater delay is not offered as 1.500"
e2e_keys F10
e2e_wait_for "F9  - OTHER DATA"

# A 56-mode codeplug made anew with dual singletone.
key_wait F2 "MODEL NO."
key_wait F2 "Do you want to discard current model and all of its data?"
key_wait y "MODEL NO."
key_wait F10 "F5  - ZONE DATA"
key_wait F10 "$MAIN_MENU"
create_model 1 Up 1
key_wait F3 "PAGE 1 OF 3"
key_wait F4 "PAGE 2 OF 3"
for row in 8 10 11 12; do key_reverse Tab "$row" "NO "; done
key_reverse Up 12 "YES"
key_wait F10 "F7  - DUAL SINGLETONE DATA"
key_wait F7 "CHANGE/ CREATE/ VIEW: DUAL SINGLETONE"
set_field 12 21 4 1000 Tab
set_field 13 21 4 2200 Tab
cursor_at 12 21
e2e_keys F10
e2e_wait_for "F7  - DUAL SINGLETONE DATA"
key_wait F10 "$MAIN_MENU"
save_archive DUAL
[ -f "$dir/DUAL.qtr" ] || e2e_fail "DUAL.qtr was not written"
check_archive dual "$dir/DUAL.qtr"
get_archive DUAL
key_wait F4 "F7  - DUAL SINGLETONE DATA"
key_wait F7 "CHANGE/ CREATE/ VIEW: DUAL SINGLETONE"
cursor_at 12 21
[ "$(text_at 13 21 4)" = "2200" ] || e2e_fail "the second dual singletone did not come back"
[ "$(text_at 12 21 4)" = "1000" ] || e2e_fail "the first dual singletone did not come back"
e2e_keys F10
e2e_wait_for "F7  - DUAL SINGLETONE DATA"
key_wait F10 "$MAIN_MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "selectable lists, ANI and other data journey passed"
