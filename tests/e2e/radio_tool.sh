#!/usr/bin/env bash
# Radios from the shell: qtr5500-tool read, program and verify against
# simulated radios, and four radios programmed at once on four ports.
# data/round_trip_radio.qtr: a UHF dash-mount radio, 440-470 MHz, 2 KiB
# external EEPROM, six modes, serial number 4471A00123.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/radio.sh"

dir=$(mktemp -d)
tool="$build/qtr5500-tool"
radio_a="$src/tests/e2e/data/round_trip_radio.qtr"
images=$((512 + 2048))
# The simulated radios run 8 times faster than real ones.
fast=(--time-scale 8)
sims=()
stop_sims() {
  local pid
  for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  sims=()
}
trap 'stop_radio; stop_sims; e2e_stop; rm -rf "$dir"' EXIT

# run_tool ARGS...: the tool in the working folder; sets status, out, err.
run_tool() {
  (cd "$dir" && "$tool" "$@" > "$dir/.out" 2> "$dir/.err" < /dev/null)
  status=$?
  out=$(cat "$dir/.out")
  err=$(cat "$dir/.err")
}
expect_status() {
  [ "$status" -eq "$1" ] || e2e_fail "exit status $status, not $1: $err"
}
# The radio's memory holds the archive but for its own serial number (and
# the internal checksum that covers it). cmp -l counts bytes from 1: the
# checksum is bytes 3-4, the serial number bytes 503-512.
expect_radio_holds() {
  local memory=$1 archive=$2 serial=$3 differing
  differing=$(cmp -l -n "$images" "$archive" "$memory" | awk '{print $1}' |
    awk '!(($1 >= 3 && $1 <= 4) || ($1 >= 503 && $1 <= 512))' | head -5)
  [ -z "$differing" ] || e2e_fail "$memory differs from $archive at bytes $differing"
  [ "$(dd if="$memory" bs=1 skip=502 count=10 2>/dev/null)" = "$serial" ] ||
    e2e_fail "$memory lost its serial number $serial"
}
log_lines() { tail -n +2 "$dir/qtr5500.log"; }

# --- read: the radio into an archive file, its backup, a line in the log.
connect_radio "${fast[@]}" --ident 0x23 --archive "$radio_a"
run_tool read --port COM1 CAR12.qtr
expect_status 0
cmp -s -n "$images" "$dir/CAR12.qtr" "$radio_a" || e2e_fail "CAR12.qtr differs from the radio"
backup=$(ls "$dir"/BACKUP/4471A00123-*.qtr 2>/dev/null | head -1)
[ -n "$backup" ] || e2e_fail "no backup of the read: $err"
grep -qE "Reading the radio: 100%" <<< "$err" || e2e_fail "no progress: $err"
head -1 "$dir/qtr5500.log" |
  grep -qx "time,action,port,serial number,model,archive file,result,seconds,backup file" ||
  e2e_fail "log header: $(head -1 "$dir/qtr5500.log")"
log_lines | grep -qE "^[0-9-]{10}T[0-9:]{8}[+-][0-9]{2}:[0-9]{2},READ,COM1,4471A00123,QTR-DUS056-A00,CAR12.qtr,done,[0-9.]+,BACKUP/4471A00123-" ||
  e2e_fail "log line of the read: $(log_lines)"

# --- verify against a changed file: the difference by name, status 1.
python3 - "$radio_a" "$dir/CHANGED.qtr" <<'EOF'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
ext = data[512:512 + 2048]
ext[0x47 + 5] = ord('9')  # "MODE 3" becomes "MODE 9"
# The checksum sums the words from offset 4 up to the zone block.
end = min(((ext[8] << 8) | ext[9]) - 0x4000, 2048)
total = sum((ext[i] << 8) if i % 2 == 0 else ext[i] for i in range(4, end)) & 0xFFFF
ext[2], ext[3] = total >> 8, total & 0xFF
data[512:512 + 2048] = ext
open(sys.argv[2], 'wb').write(data)
EOF
run_tool verify --port COM1 CHANGED.qtr
expect_status 1
[ "$out" = 'mode 3 name: "MODE 9  " -> "MODE 3  "' ] || e2e_fail "verify listed: $out"
run_tool verify --port COM1 CAR12.qtr
expect_status 0
[ -z "$out" ] || e2e_fail "verify of the same codeplug listed: $out"

# --- Ctrl-C during a read stops it after the block in progress: status 4.
# At time scale 8 a block takes about 0.35 s.
(cd "$dir" && exec "$tool" read --port COM1 STOPPED.qtr > "$dir/.out" 2> "$dir/.err" < /dev/null) &
reader=$!
for i in $(seq 100); do grep -q "Reading the radio: 10%" "$dir/.err" && break; sleep 0.05; done
grep -q "Reading the radio: 10%" "$dir/.err" || e2e_fail "the read did not start: $(cat "$dir/.err")"
sent=$(now_ms)
kill -INT "$reader"
wait "$reader"
status=$?
took=$(($(now_ms) - sent))
err=$(cat "$dir/.err")
expect_status 4
[ "$took" -lt 1500 ] || e2e_fail "the read took $took ms to stop"
[ ! -e "$dir/STOPPED.qtr" ] || e2e_fail "a stopped read wrote its file"
log_lines | grep -q ",READ,COM1,4471A00123,.*,STOPPED.qtr,stopped," || e2e_fail "log: $(log_lines)"
stop_radio

# --- four radios holding another codeplug on COM1 to COM4, four program
# --yes at once: each radio holds the archive with its own serial number,
# the log four whole lines; then verify agrees (exit 0).
serials=(4471D00001 4471D00002 4471D00003 4471D00004)
for n in 1 2 3 4; do
  "$build/qtr5500-radiosim" --socket "$dir/COM$n" "${fast[@]}" --new-codeplug 3:4 \
    --serial "${serials[$((n - 1))]}" --memory-file "$dir/radio$n.mem" 2>>"$dir/radiosim.log" &
  sims+=($!)
done
for n in 1 2 3 4; do
  for i in $(seq 100); do [ -S "$dir/COM$n" ] && break; sleep 0.05; done
  [ -S "$dir/COM$n" ] || e2e_fail "simulator $n did not start"
done
rm -f "$dir/qtr5500.log"
tools=()
for n in 1 2 3 4; do
  (cd "$dir" && exec "$tool" program --port "COM$n" --yes "$radio_a" > "$dir/.out$n" 2> "$dir/.err$n" < /dev/null) &
  tools+=($!)
done
# A port in use by another program is refused at once, with the program's words.
sleep 1
sent=$(now_ms)
run_tool read --port COM2 IN_USE.qtr
took=$(($(now_ms) - sent))
expect_status 3
[ "$err" = "qtr5500-tool: COM2: COM2 is in use by another program." ] || e2e_fail "in use: $err"
[ "$took" -lt 3000 ] || e2e_fail "a port in use took $took ms to refuse"
for n in 1 2 3 4; do
  wait "${tools[$((n - 1))]}" || e2e_fail "program on COM$n: $(cat "$dir/.err$n")"
done
grep -q '^mode 4 name: (none) -> "MODE 4  "' "$dir/.out1" || e2e_fail "changes: $(cat "$dir/.out1")"
grep -q "serial number" "$dir/.out1" && e2e_fail "the serial number is listed: $(cat "$dir/.out1")"
log=$(cat "$dir/qtr5500.log")
for n in 1 2 3 4; do
  run_tool verify --port "COM$n" "$radio_a"
  expect_status 0
done
stop_sims
for n in 1 2 3 4; do expect_radio_holds "$dir/radio$n.mem" "$radio_a" "${serials[$((n - 1))]}"; done
log=$(grep -v ',READ,COM2,,,IN_USE.qtr,COM2 is in use by another program.,' <<< "$log")
[ "$(wc -l <<< "$log")" -eq 5 ] && [ "$(head -1 <<< "$log")" = "time,action,port,serial number,model,archive file,result,seconds,backup file" ] ||
  e2e_fail "log: $log"
for n in 1 2 3 4; do
  grep -qE "^[^,]+,PROGRAM,COM$n,${serials[$((n - 1))]},QTR-DUS056-A00,[^,]+,done,[0-9.]+,BACKUP/${serials[$((n - 1))]}-[0-9-]+\.qtr$" <<< "$log" ||
    e2e_fail "no whole line for COM$n: $log"
done

# --- dry run: the changes by name, the radio untouched. The radio's memory
# file (the archive layout) is made from a read of a new codeplug.
connect_radio "${fast[@]}" --new-codeplug 3:4 --serial 4471C00001
run_tool read --port COM1 C_BEFORE.qtr
expect_status 0
stop_radio
cp "$dir/C_BEFORE.qtr" "$dir/radio_c.mem"
cp "$dir/radio_c.mem" "$dir/radio_c.before"
connect_radio "${fast[@]}" --memory-file "$dir/radio_c.mem" --ident 0x23
run_tool program --port COM1 --dry-run "$radio_a"
expect_status 0
grep -q '^mode 4 name: (none) -> "MODE 4  "' <<< "$out" || e2e_fail "dry run listed: $out"
grep -q "Programming" <<< "$err" && e2e_fail "a dry run programmed: $err"
stop_radio
cmp -s "$dir/radio_c.mem" "$dir/radio_c.before" || e2e_fail "the dry run changed the radio"

# --- on a terminal the tool asks first; no programs nothing (status 4).
connect_radio "${fast[@]}" --memory-file "$dir/radio_c.mem" --ident 0x23
e2e_start "$dir" "$tool program --port COM1 $radio_a"
e2e_wait_for "Program this radio? [y/N]" 30
e2e_keys n Enter
[ "$(e2e_wait_exit "$dir" 10)" = "E2E-EXIT=4" ] || e2e_fail "not status 4 after no"
e2e_stop
stop_radio
cmp -s "$dir/radio_c.mem" "$dir/radio_c.before" || e2e_fail "no to the question changed the radio"

# --- refusals with the words of PROGRAM RADIO; nothing written.
refused() {
  local ident=$1 words=$2 line=$3
  cp "$dir/radio_c.before" "$dir/radio_d.mem"
  connect_radio "${fast[@]}" --memory-file "$dir/radio_d.mem" --ident "$ident"
  run_tool program --port COM1 --yes "$radio_a"
  stop_radio
  expect_status 1
  grep -qF "$words" <<< "$err" || e2e_fail "not refused with $words: $err"
  grep -qF "$line" <<< "$err" || e2e_fail "no line $line: $err"
  [ -z "$out" ] || e2e_fail "changes listed before a refusal: $out"
  cmp -s "$dir/radio_d.mem" "$dir/radio_c.before" || e2e_fail "a refused program wrote the radio"
}
refused 0x11 "Wrong band." "Radio is VHF model."
refused 0x2B "Wrong synthesizer." "Radio has FAST LOCK synthesizer."

echo "radio tool journey passed"
