#!/usr/bin/env bash
# A technician's day with a new radio: create a 56-mode UHF codeplug, switch
# on scan, priorities, busy lockout and singletone, type two modes on the
# MODE DATA screen (a frequency on each grid, a simplex S, CT and DCS codes,
# busy lockout, singletones), put them into zones with scan types and
# priorities on the ZONE DATA screen, SAVE, quit, start again, GET, and see
# every value again as it was typed. The archive's mode, code, tone and
# zone records are compared with records built here from the record layouts.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"

# Each key is sent only once the one before it has changed the screen or
# moved the cursor, as a technician watching the screen types.
e2e_state() {
  e2e_tmux capture-pane -p -e -t "$E2E_SESSION"
  e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_x},#{cursor_y}'
}
e2e_send_one() {
  local before i=0
  before=$(e2e_state)
  e2e_keys "$@"
  while [ "$(e2e_state)" = "$before" ]; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || e2e_fail "the key $* changed nothing"
    sleep 0.05
  done
}
press() {
  local k
  for k in "$@"; do e2e_send_one "$k"; done
}
# Types a text without blanks, one character at a time.
typed() {
  local ch
  for ch in $(echo "$1" | fold -w1); do e2e_send_one -l "$ch"; done
}
del() {
  local i
  for i in $(seq "$1"); do e2e_send_one DC; done
}
shows() {
  e2e_screen | grep -qF -- "$1" || e2e_fail "not on the screen: $1"
}

dir=$(mktemp -d)
e2e_start_at_main_menu "$dir"

# A new codeplug: model QTR-DUS056-A00 (the third), 440-470 MHz.
press F4
e2e_wait_for "CHANGE/ CREATE/ VIEW MENU"
press F2
e2e_wait_for "CHANGE/ CREATE/ VIEW: MODEL"
press Up Up Up Tab Up Up
shows "440-470 MHz"
press F10
e2e_wait_for "Model: QTR-DUS056-A00"

# OPTIONS: OPT09 and OPT11 on page 1, OPT14 and OPT15 on page 2.
press F3
e2e_wait_for "CHANGE/ CREATE/ VIEW: OPTIONS"
press Tab Tab Tab Tab Tab Tab Tab Tab Up Tab Tab Up F4
e2e_wait_for "PAGE 2 OF 3"
press Tab Up Tab Up F10
e2e_wait_for "CHANGE/ CREATE/ VIEW MENU"

# MODE DATA: mode 1 on the 6.25 kHz grid, receive simplex, busy lockout.
press F4
e2e_wait_for "CHANGE/ CREATE/ VIEW: MODE DATA"
press Tab
typed dispatch
press Tab
typed 451.0125
press Tab
del 3
typed 1a
press Tab
typed s
press Tab
del 3
typed 023
press Tab
typed y
press Tab
typed 2200
press Tab
shows "DISPATCH      451.0125         1A       451.0125        023"
shows "YES         2200"
# Mode 2 on the 5 kHz grid, CT tones by frequency.
press F4 Tab
typed repeater
press Tab
typed 452.005
press Tab
del 3
typed 100.3
press Tab
typed 457.005
press Tab
del 3
typed 112
press Tab Tab
typed 1500
press Tab
shows "REPEATER      452.0050      100.3       457.0050      112.0"
press F8
e2e_wait_for "Tune  high filter at 453.9 MHz."
press F7
e2e_wait_for "PAGE 1 OF 2"
press F10
e2e_wait_for "CHANGE/ CREATE/ VIEW MENU"

# ZONE DATA: zone A named, both modes in it, X priority 1 and R priority 2.
press F5
e2e_wait_for "CHANGE/ CREATE/ VIEW: ZONE DATA"
press Tab
del 6
typed north
press F8
e2e_wait_for "ZONE NAME...NORTH"
typed y
press Tab
typed x1
press Tab
typed y
press Tab
typed r2
press Tab
shows "DISPATCH   YES    X1"
shows "REPEATER   YES    R2"
# Zone B: no front-panel programming of its mode list, mode 2 scanned T.
press F6 F4 Tab Tab
typed y
press Tab F8
e2e_wait_for "ZONE...B"
press Tab Tab
typed y
press Tab
typed t
press Tab
shows "REPEATER   YES     T"
press F10
e2e_wait_for "CHANGE/ CREATE/ VIEW MENU"
press F10
e2e_wait_for "MAIN MENU"

# SAVE to C:FLEET.
press F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
press F7
e2e_wait_for "Enter radio description"
typed journey
press Enter
e2e_wait_for "Is this description correct?"
press y
e2e_wait_for "Name of archive file to save to"
typed fleet
press Enter
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
sleep 0.2
[ -f "$dir/FLEET.qtr" ] || e2e_fail "FLEET.qtr was not written"

# The records in the archive, against records built from their layouts.
python3 - "$dir/FLEET.qtr" <<'EOF' || e2e_fail "the archive's records differ from the layouts"
import math, sys

data = open(sys.argv[1], "rb").read()
internal, external = data[:512], data[512:512 + 2048]

# Synthesizer words, 440-470 MHz range (receive words hold f - 21.4 MHz).
BOUNDS = [425.025, 431.45, 437.875, 444.3, 450.725, 457.15, 463.575]
CODES = [0x00, 0x40, 0x80, 0xC0, 0x04, 0x44, 0x84, 0xC4]
def synth(f, receive):
    if receive:
        f -= 21.4
    code = next((c for b, c in zip(BOUNDS, CODES) if f < b), CODES[-1])
    k = f * 1000.0
    q = k / 5.0
    step = 0x30
    if abs(q - math.floor(q + 0.0001)) >= 0.000001:
        q = k / 6.25
        step = 0x10
        assert abs(q - math.floor(q + 0.0001)) < 0.000001, f
    n0 = int(math.floor(q / 63.0 + 0.00001))
    r = int(math.floor(q + 0.0001) - n0 * 63.0)
    n, a = n0 - r, r
    if r == 0:
        a, n = 63, n0 - 64
    b0 = code | step | (0 if n & 0x400 else 0x03)
    b1 = (n >> 2) & 0xFF
    b2 = ((n >> 1) & 1) * 0x80 | (0 if n & 1 else 0x40) | (a & 0x3E) | (0 if a & 1 else 0x01)
    return bytes([b0, b1, b2])
assert synth(450.550, False) == bytes([0x34, 0x60, 0xD5])
assert synth(460.00625, True) == bytes([0xD0, 0x07, 0xBB])

def name(text):
    return text.ljust(8).encode()

# Mode record (19 bytes): receive word (all on the high filter: the two
# receive frequencies lie within 6 MHz), transmit word (bit 3 of its first
# byte, which only a receive word uses, kept from the blank word FF FF FF
# that the frequency was typed over), code pair index,
# tone index, time-out timer 60 s (4 units) with busy lockout in bit 6,
# mode flags 7, a spare byte, the name.
def mode(rx, tx, code, tone, busy, text):
    txWord = bytes([synth(tx, False)[0] | 0x08]) + synth(tx, False)[1:]
    return synth(rx, True) + txWord + bytes(
        [code, tone, 0x04 | (0x40 if busy else 0), 0x07, 0]) + name(text)
modes = mode(451.0125, 451.0125, 1, 1, True, "DISPATCH") + \
        mode(457.005, 452.005, 2, 2, False, "REPEATER")
# Code pairs: receive code, transmit code. DCS 023, CT 1A; 112.0 and 100.3 Hz.
codes = bytes([0xF8, 0x64, 0x84, 0x0B, 0x84, 0x60, 0x83, 0xEB])
# Tones: hertz and the 1015 ms duration in 35 ms units.
tones = bytes([0x08, 0x98, 29, 0x05, 0xDC, 29])
# Zone record (15 + 2 bytes): flags A (operator selectable scan), flags B
# (scan list, priorities, mode list, spontaneous priority), two user
# priority bytes, the name, priority modes 1 to 3, the two mode bytes.
def zone(flags_b, text, p1, p2, m1, m2):
    return bytes([0x01, flags_b, 0, 0]) + name(text) + bytes([p1, p2, 0, m1, m2])
zones = zone(0x37, "NORTH", 1, 2, 0xC1, 0xC3) + zone(0x27, "ZONE B", 0, 0, 0x03, 0xC2)
for z in "CDEFGH":
    zones += zone(0x37, "ZONE " + z, 0, 0, 0x03, 0x03)

def block(header_offset, length):
    start = ((external[header_offset] << 8) | external[header_offset + 1]) - 0x4000
    return external[start:start + length]
problems = []
for what, got, want in [
    ("counts", bytes([internal[0x0F], internal[0x19], internal[0x1A], internal[0x1B],
                      internal[0x1C], internal[0x1D], internal[0x1E]]),
     bytes([2, 8, 17, 2, 0, 2, 0])),
    ("modes", block(0x0A, len(modes)), modes),
    ("codes", block(0x04, len(codes)), codes),
    ("tones", block(0x06, len(tones)), tones),
    ("zones", block(0x08, len(zones)), zones),
]:
    if got != want:
        problems.append("%s:\n  got  %s\n  want %s" % (what, got.hex(" "), want.hex(" ")))
print("\n".join(problems))
sys.exit(1 if problems else 0)
EOF

press F10
e2e_wait_for "MAIN MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -f "$dir/.e2e-exit"

# Start again and GET it: every value is shown as it was typed.
e2e_start_at_main_menu "$dir"
press F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
press F3
e2e_wait_for "Enter desired archive disk file name."
typed fleet
press Enter
e2e_wait_for "Is this the correct file?"
shows "File: C:FLEET"
shows "JOURNEY"
press y
e2e_wait_for "F7  - SAVE codeplug data to ARCHIVE DISK FILE"
press F10
e2e_wait_for "MAIN MENU"
press F4
e2e_wait_for "CHANGE/ CREATE/ VIEW MENU"
press F4
e2e_wait_for "CHANGE/ CREATE/ VIEW: MODE DATA"
shows "DISPATCH      451.0125         1A       451.0125        023"
shows "YES         2200"
press F4
shows "REPEATER      452.0050      100.3       457.0050      112.0"
shows "NO          1500"
press F10
e2e_wait_for "CHANGE/ CREATE/ VIEW MENU"
press F5
e2e_wait_for "ZONE NAME....... NORTH"
shows "OMIT USER PROGRAMMING OF MODE LIST.... NO"
press F8
e2e_wait_for "PAGE 2 OF 2"
shows "DISPATCH   YES    X1"
shows "REPEATER   YES    R2"
press F6 F4
e2e_wait_for "ZONE............ B"
shows "OMIT USER PROGRAMMING OF MODE LIST.... YES"
press F8
e2e_wait_for "ZONE...B"
shows "REPEATER   YES     T"
e2e_screen | grep -qF "DISPATCH   YES" && e2e_fail "mode 1 is in zone B"
press F10
e2e_wait_for "CHANGE/ CREATE/ VIEW MENU"
press F10
e2e_wait_for "MAIN MENU"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "edit modes and zones journey passed"
