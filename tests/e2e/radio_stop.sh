#!/usr/bin/env bash
# Stopping a transfer at the bench: READ RADIO stopped with F10 leaves no
# codeplug, as a failed read does; PROGRAM RADIO stopped with Y during the
# write says what the radio holds, and the radio holds the blocks written
# and nothing after them; the verify read stopped with F10; SIGTERM during
# a READ ends the program within one block. The screens that wait for F2
# say how long the transfer takes, and the time left stands under the bar.
# The simulator runs 4 times faster than a real adapter; the tool's own
# waits (the write settle times) stay as they are.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/radio.sh"

dir=$(mktemp -d)
printf '\000C\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive C, port 1
# The program, its process id in $dir/.pid for the signal at the end.
printf '#!/bin/sh\necho $$ > "%s/.pid"\nexec "%s"\n' "$dir" "$build/qtr5500" > "$dir/run.sh"
chmod +x "$dir/run.sh"
# Starts a transfer from the GET/SAVE/PROGRAM MENU with MENU_KEY (a codeplug
# in memory discarded) and waits until its bar has begun to fill.
start_transfer() {
  local menu_key=$1 screen_text=$2 i
  open_radio_screen "$menu_key" "$screen_text"
  e2e_keys F2
  e2e_wait_for "left" 60  # the first block is done: the time left shows
}
# Sets `written` to the blocks of $dir/radio_b.mem that hold the archive
# C:RADIOA (the internal checksum, bytes 3-4, and the radio's own serial
# number, bytes 503-512, aside); fails when an external block after them is
# not as a blank radio holds it (its size word, then zeros).
blocks_written() {
  written=$(python3 - "$dir/RADIOA.qtr" "$dir/radio_b.mem" <<'EOF'
import sys
archive, radio = (open(p, "rb").read()[:2560] for p in sys.argv[1:3])
def holds(b):
    return all(radio[i] == archive[i] for i in range(256 * b, 256 * b + 256)
               if not (2 <= i <= 3 or 502 <= i <= 511))
written = 0
while written < 10 and holds(written):
    written += 1
blank = bytes([0x47, 0xFF]) + bytes(2046)
first = max(written - 2, 0)
if radio[512 + 256 * first:] != blank[256 * first:]:
    sys.exit(1)
print(written)
EOF
  )
}
leave_transfer() {
  e2e_wait_for "Press any key to continue."
  e2e_keys x
  e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
}

# A UHF radio, 440-470 MHz, 2 KiB, with a new codeplug of its own.
connect_radio --new-codeplug 3:4
e2e_start "$dir" "$dir/run.sh"
e2e_wait_for "Press Any Key To Continue"
e2e_keys x
e2e_wait_for "MAIN MENU"
e2e_keys F3
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"

# READ RADIO stopped with F10: no codeplug, as after a failed read.
e2e_keys F2
e2e_wait_for "Press F2 to read data from radio codeplug."
e2e_wait_for "About 30 s (2 KiB radio), 1 min 35 s (8 KiB)."
e2e_keys F2
e2e_wait_for "left" 30
e2e_keys F10
e2e_wait_for "Reading stopped."
e2e_screen | grep -qF "Reading is complete." && e2e_fail "the read went on to its end"
leave_transfer
e2e_keys F7
e2e_wait_for "Get or create codeplug data first."
sleep 0.5  # the refusal's beep, and the keyboard flushed after it

# The whole read, and the codeplug saved as C:RADIOA.
transfer F2 "Press F2 to read data from radio codeplug." "Reading is complete."
e2e_keys x
e2e_wait_for "GET/ SAVE/ PROGRAM MENU"
stop_radio
save_codeplug_as "STOP" radioa

# PROGRAM RADIO into a blank radio of the same kind, stopped with Y during
# the write.
connect_radio --ident 0x23 --memory 2 --serial 4471B00999 --memory-file "$dir/radio_b.mem"
e2e_keys F8
e2e_wait_for "Press F2 to program data into radio codeplug."
e2e_wait_for "About 1 min 30 s with the verify."
e2e_keys F2
e2e_wait_for "Programming data into radio codeplug..." 30
e2e_keys F10
e2e_wait_for "Stop programming? Y = stop,"
e2e_wait_for "any other key = go on."
e2e_keys y
e2e_wait_for "Programming stopped." 30
e2e_wait_for "Program the radio again before use."
leave_transfer
stop_radio
# The radio's memory: whole blocks of the archive, then what the blank
# radio held, from the first block not written on.
blocks_written || e2e_fail "the radio does not hold just the blocks written"
[ "$written" -ge 1 ] && [ "$written" -lt 10 ] || e2e_fail "$written blocks written before the stop"

# PROGRAM RADIO again, the verify stopped with F10.
connect_radio --ident 0x23 --memory 2 --serial 4471B00999 --memory-file "$dir/radio_b.mem"
start_transfer F8 "Press F2 to program data into radio codeplug."
e2e_wait_for "Verifying data in radio codeplug..." 150
e2e_keys F10
e2e_wait_for "Radio programmed; verify stopped." 10
leave_transfer
stop_radio
blocks_written || e2e_fail "the radio does not hold the codeplug"
[ "$written" -eq 10 ] || e2e_fail "only $written blocks written"

# SIGTERM during a READ: the program ends within one block (about 0.7 s
# here), the link's close and its own end.
connect_radio --new-codeplug 3:4
start_transfer F2 "Press F2 to read data from radio codeplug."
start=$(now_ms)
kill -TERM "$(cat "$dir/.pid")"
for i in $(seq 100); do [ -f "$dir/.e2e-exit" ] && break; sleep 0.02; done
elapsed=$(($(now_ms) - start))
[ -f "$dir/.e2e-exit" ] || e2e_fail "the program did not end after SIGTERM"
[ "$elapsed" -lt 1300 ] || e2e_fail "the program took $elapsed ms to end after SIGTERM"
stop_radio
e2e_stop
rm -rf "$dir"
echo "radio stop journey passed ($elapsed ms from SIGTERM to the end)"
