#!/usr/bin/env python3
"""Compares printed text with the text of its PDF, page by page.

usage: pdf_pages.py PRINTED PDFTEXT

PRINTED is what the printer got (pages end with a form feed); PDFTEXT is
what `pdftotext -layout -fixed W` gives back of the PDF (pages end with a
form feed too). The PDF page carries a left margin, the same number of
columns on every line: it is found on the first line with text and taken
off every line. A PDF cannot show blanks at the end of a line or empty lines
at the top or bottom of a page, so those are left out of both sides. Every
other line must be the same, character for character, but for the two
quotes: enscript draws ' and ` with the Latin-1 glyphs quoteright and
quoteleft, which pdftotext gives back as U+2019 and U+2018."""
import sys


def plain_quotes(text):
    return text.replace("\u2019", "'").replace("\u2018", "`")


def pages(text):
    found = text.split("\f")
    if found and found[-1].strip("\n") == "":
        found.pop()  # after the closing form feed
    result = []
    for page in found:
        lines = [line.rstrip() for line in page.split("\n")]
        while lines and lines[0] == "":
            lines.pop(0)
        while lines and lines[-1] == "":
            lines.pop()
        result.append(lines)
    return result


def indent(line):
    return len(line) - len(line.lstrip(" "))


def main():
    printed = pages(open(sys.argv[1], encoding="latin-1").read())
    shown = pages(plain_quotes(open(sys.argv[2], encoding="utf-8").read()))
    if len(printed) != len(shown):
        sys.exit(f"{len(printed)} printed pages, {len(shown)} in the PDF")
    first = next((i for i, page in enumerate(printed) if page), None)
    if first is None:
        return
    margin = indent(shown[first][0]) - indent(printed[first][0])
    if margin < 0:
        sys.exit(f"the PDF's first line has fewer blanks: [{shown[first][0]}]")
    for number, (want, got) in enumerate(zip(printed, shown), start=1):
        got = [line[margin:] if line[:margin].strip() == "" else "\0" + line for line in got]
        for row in range(max(len(want), len(got))):
            a = want[row] if row < len(want) else "<no line>"
            b = got[row] if row < len(got) else "<no line>"
            if a != b:
                sys.exit(f"page {number}, line {row + 1}:\n  printed: [{a}]\n  in PDF:  [{b}]")


main()
