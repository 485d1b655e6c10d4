#!/usr/bin/env bash
# A PDF of the report that a shop can mail, made with the recipe of the
# README (enscript and ps2pdf, run by an ordinary user): A4 or letter pages
# as chosen, one page per page of the report, and text that pdftotext gives
# back as the report's lines. The same for the print file qtr5500.prn that
# the PRINT MENU writes (a report and the blank worksheet).
build=$1
src=$2
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/print.sh"
for tool in enscript ps2pdf pdfinfo pdftotext; do
  command -v "$tool" > /dev/null || e2e_fail "$tool is missing: run tools/ensure-deps.sh check"
done
dir=$(mktemp -d)
mkdir "$dir/A"
# The radio of the round trip with a description of the whole 78
# characters: its line of the page header is cut at column 80.
python3 - "$src/tests/e2e/data/round_trip_radio.qtr" "$dir/A/MAILED.QTR" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
text = b"MAILED TO THE SHOP: FLEET 7, CAR 12, NORTH DEPOT, CHECKED 2026-12-30 BY TECH 4"
assert len(text) == 78 and len(data) == 512 + 2048 + 80 + 4
data[2560:2560 + 79] = text + b"\0"
open(sys.argv[2], "wb").write(data)
PY

# The recipe: TEXT to a PDF on MEDIA (A4 or Letter); lines must not wrap.
to_pdf() {
  local media=$1 text=$2 pdf=$3
  tr -d '\030' < "$text" | enscript -B -f Courier10 -M "$media" -p - 2> "$dir/enscript.err" |
    ps2pdf - "$pdf" || e2e_fail "$media: no PDF"
  grep -q "wrapped" "$dir/enscript.err" && e2e_fail "$media: lines wrapped: $(cat "$dir/enscript.err")"
  return 0
}
# The PDF of TEXT on MEDIA has SIZE pages of PAGES pages and gives the text back.
check_pdf() {
  local media=$1 text=$2 size=$3 pages=$4 pdf=$dir/check.pdf info
  to_pdf "$media" "$text" "$pdf"
  info=$(pdfinfo "$pdf")
  echo "$info" | grep -qE "^Page size: +$size" || e2e_fail "$media: $(echo "$info" | grep 'Page size')"
  echo "$info" | grep -qE "^Pages: +$pages\$" || e2e_fail "$media: $(echo "$info" | grep Pages), not $pages"
  pdftotext -layout -fixed 6 "$pdf" "$dir/check.txt"
  tr -d '\030' < "$text" > "$dir/printed.txt"
  python3 "$src/tests/e2e/lib/pdf_pages.py" "$dir/printed.txt" "$dir/check.txt" ||
    e2e_fail "$media: the PDF's text is not the printed text"
}
# Pages of printed text: every page ends with a form feed; the closing one
# of a job ends its last page, so the pages are the form feeds between
# pages plus one, job by job.
feeds() { tr -cd '\f' < "$1" | wc -c; }

report=$dir/report.txt
"$build/qtr5500-tool" report "$dir/A/MAILED.QTR" > "$report" || e2e_fail "no report"
[ "$(tail -c 1 "$report" | od -An -c | tr -d ' ')" = '\f' ] || e2e_fail "no closing form feed"
pages=$(( $(feeds "$report") - 1 + 1 ))
[ "$(grep -c "KESTRAVO QTR5500 RADIO CODEPLUG DATA" "$report")" = "$pages" ] ||
  e2e_fail "the report has not $pages page headers"
widest=$(tr -d '\f' < "$report" | awk '{ if (length($0) > w) w = length($0) } END { print w }')
[ "$widest" = 80 ] || e2e_fail "the widest line has $widest characters, not 80"
check_pdf A4 "$report" "595 x 842 pts \(A4\)" "$pages"
check_pdf Letter "$report" "612 x 792 pts \(letter\)" "$pages"

# The print file of the PRINT MENU: the report, then the worksheet.
cp "$src"/data/* "$dir/"
printf '\000A\001' > "$dir/qtr5500.cfg"  # monochrome, archive drive A, port 1
e2e_start_at_main_menu "$dir"
get_archive_and_open_print_menu MAILED
e2e_keys F2
e2e_wait_for "Is this description correct?"
e2e_keys y
# A key typed while a job prints is read as a cancel or dropped: the worksheet
# is asked for once the report has ended in the file.
printed "$dir/qtr5500.prn" "^     SELECTABLE SINGLETONE DATA:$"
e2e_wait_for "F2  - PRINT CODEPLUG DATA"
e2e_keys F3
printed "$dir/qtr5500.prn" "^ {71}PAGE 13$"
e2e_wait_for "F2  - PRINT CODEPLUG DATA"
e2e_keys F10
e2e_wait_for "F9  - SETUP computer configuration"
e2e_exit_program "$dir" "Make sure you have saved current radio codeplug data!"
prn=$dir/qtr5500.prn
[ "$(grep -c "PAGE" "$prn")" -ge 13 ] || e2e_fail "no worksheet in the print file"
prn_pages=$(feeds "$prn")  # two jobs, each closed by its form feed
check_pdf A4 "$prn" "595 x 842 pts \(A4\)" "$prn_pages"
check_pdf Letter "$prn" "612 x 792 pts \(letter\)" "$prn_pages"
e2e_stop
rm -rf "$dir"
echo "PDF journey passed (report $pages pages, print file $prn_pages pages, A4 and letter)"
