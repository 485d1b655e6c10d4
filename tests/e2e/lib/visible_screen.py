#!/usr/bin/env python3
"""The screen as a person sees it, from `tmux capture-pane -p -e`: each cell
as its character with its colours, bold and blink, where reverse video is
shown as the colours it gives and a blank keeps only its background (its
foreground, boldness and blinking cannot be seen). Two screens that look
the same print the same, however the program drew them. A row ends at its
last cell that is not blank: tmux leaves out of a capture the cells that
were erased to the end of a line, whatever their background.

usage: tmux capture-pane -p -e ... | visible_screen.py
"""
import re
import sys

SEQUENCE = re.compile(r"\x1b\[([0-9;]*)m|\x1b\(0|\x1b\(B|\x0e|\x0f|.", re.S)


def main():
    fg, bg, bold, blink, reverse, acs = "d", "d", False, False, False, False
    for line in sys.stdin.read().split("\n"):
        cells = []
        for match in SEQUENCE.finditer(line):
            text = match.group(0)
            if text in ("\x0e", "\x1b(0"):
                acs = True
            elif text in ("\x0f", "\x1b(B"):
                acs = False
            elif match.group(1) is not None:
                params = [int(p) if p else 0 for p in match.group(1).split(";")]
                i = 0
                while i < len(params):
                    p = params[i]
                    if p == 0:
                        fg, bg, bold, blink, reverse = "d", "d", False, False, False
                    elif p == 1:
                        bold = True
                    elif p == 22:
                        bold = False
                    elif p == 5:
                        blink = True
                    elif p == 25:
                        blink = False
                    elif p == 7:
                        reverse = True
                    elif p == 27:
                        reverse = False
                    elif 30 <= p <= 37:
                        fg = str(p - 30)
                    elif 90 <= p <= 97:
                        fg = str(p - 90 + 8)
                    elif p == 39:
                        fg = "d"
                    elif 40 <= p <= 47:
                        bg = str(p - 40)
                    elif 100 <= p <= 107:
                        bg = str(p - 100 + 8)
                    elif p == 49:
                        bg = "d"
                    elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                        if p == 38:
                            fg = str(params[i + 2])
                        else:
                            bg = str(params[i + 2])
                        i += 2
                    i += 1
            else:
                # The terminal's own colours are "f" and "b", wherever they show.
                front = "f" if fg == "d" else fg
                back = "b" if bg == "d" else bg
                if reverse:
                    front, back = back, front
                if text == " " and not acs:
                    cells.append(f" /{back}")
                else:
                    cells.append(f"{text}{'#' if acs else ''}/{front}{back}{'b' if bold else ''}"
                                 f"{'*' if blink else ''}")
        while cells and cells[-1].startswith(" /"):
            cells.pop()
        print(" ".join(cells))


main()
