#!/usr/bin/env bash
# A codeplug got from an archive on drive A (a UHF dash-mount radio,
# 440-470 MHz, six modes, serial number 4471A00123) is printed from the
# PRINT MENU: the report goes to the print file qtr5500.prn of the working
# folder, page by page; the blank worksheet follows it in the same file. A
# missing worksheet and a print file that cannot be opened are told on the
# error line.
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/print.sh"
dir=$(mktemp -d)
mkdir "$dir/A"
cp "$src/tests/e2e/data/round_trip_radio.qtr" "$dir/A/VAN.QTR"
cp "$src"/data/* "$dir/"
printf '\000A\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive A, port 1
prn="$dir/qtr5500.prn"
e2e_start_at_main_menu "$dir"

get_archive_and_open_print_menu VAN
e2e_keys F2
e2e_wait_for "Is this description correct?"
e2e_screen | grep -qF "PRINT: CODEPLUG DATA" || e2e_fail "no PRINT: CODEPLUG DATA title"
e2e_keys y
# The menu stands behind the question, so the job's end is read from the file:
# the selectable singletone page is the report's last.
printed "$prn" "^     SELECTABLE SINGLETONE DATA:$"
e2e_wait_for "F2  - PRINT CODEPLUG DATA"
sleep 0.2
head -c 1 "$prn" | od -c | grep -q '\\n' || e2e_fail "the report does not start with an empty line"
grep -qF "                    KESTRAVO QTR5500 RADIO CODEPLUG DATA               Page 1" "$prn" \
  || e2e_fail "no header of page 1"
grep -qF "     Radio description: RADIO A FOR THE ROUND TRIP" "$prn" || e2e_fail "no description"
grep -qxF "     Archive disk file: A:VAN" "$prn" || e2e_fail "no archive file name"
grep -qF "     Model: QTR-DUS056-A00     56 MODE,  8 ZONE UHF DASH MOUNT" "$prn" || e2e_fail "no model"
grep -qxF "     Frequency range: 440-470 MHz" "$prn" || e2e_fail "no frequency range"
grep -qxF "     Serial number: 4471A00123" "$prn" || e2e_fail "no serial number"
grep -qxF "     MODE DATA:" "$prn" || e2e_fail "no mode page"
[ "$(grep -cE "^ {7}[1-6]   MODE [1-6]  " "$prn")" = 6 ] || e2e_fail "not six mode rows"
grep -qxF "     ZONE DATA:" "$prn" || e2e_fail "no zone page"
[ "$(tail -c 1 "$prn" | od -An -c | tr -d ' ')" = '\f' ] || e2e_fail "the report does not end with a form feed"
pages=$(grep -c "KESTRAVO QTR5500 RADIO CODEPLUG DATA" "$prn")
feeds=$(tr -cd '\f' < "$prn" | wc -c)
[ "$pages" = "$feeds" ] || e2e_fail "$pages pages but $feeds form feeds"
report_size=$(stat -c %s "$prn")

# The worksheet is added to the end of the same print file.
e2e_keys F3
printed "$prn" "^ {71}PAGE 13$"
e2e_wait_for "F2  - PRINT CODEPLUG DATA"
sleep 0.2
[ "$(head -c "$report_size" "$prn" | grep -c "KESTRAVO QTR5500")" = "$pages" ] || e2e_fail "the report changed"
grep -qE "^ {71}PAGE 13$" "$prn" || e2e_fail "no worksheet page 13"
grep -qF "QTR5500 RADIO CODEPLUG PROGRAMMING WORKSHEET" "$prn" || e2e_fail "no worksheet"

rm "$dir/qtr5500.wrk"
e2e_keys F3
e2e_wait_for "File not found."
sleep 0.5  # the menu flushes what came before its next key
size=$(stat -c %s "$prn")

# A print file that cannot be opened: the printer is not ready.
rm "$prn"
mkdir "$prn"
e2e_keys F2
e2e_wait_for "Printer is not ready."
e2e_screen | grep -qF "F3  - PRINT BLANK WORKSHEET" || e2e_fail "the menu is not shown"
sleep 0.5  # the error beep

e2e_keys F10
e2e_wait_for "F9  - SETUP computer configuration"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
e2e_stop
rm -rf "$dir"
echo "print journey passed ($pages report pages, $size bytes printed)"
