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
LINE_DRAWING = {"\x0e": True, "\x1b(0": True, "\x0f": False, "\x1b(B": False}
# Attribute on and off, by SGR number.
FLAGS = {1: ("bold", True), 22: ("bold", False), 5: ("blink", True), 25: ("blink", False),
         7: ("reverse", True), 27: ("reverse", False)}
PLAIN = {"fg": "f", "bg": "b", "bold": False, "blink": False, "reverse": False}


def colour(p):
    """("fg" or "bg", colour) of an SGR number, or None."""
    for base, bright, default, which in ((30, 90, 39, "fg"), (40, 100, 49, "bg")):
        if base <= p <= base + 7:
            return which, str(p - base)
        if bright <= p <= bright + 7:
            return which, str(p - bright + 8)
        if p == default:
            return which, PLAIN[which]
    return None


def apply(look, params):
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
            look.update(PLAIN)
        elif p in FLAGS:
            look[FLAGS[p][0]] = FLAGS[p][1]
        elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
            look["fg" if p == 38 else "bg"] = str(params[i + 2])
            i += 2
        elif colour(p):
            which, value = colour(p)
            look[which] = value
        i += 1


def main():
    look, acs = dict(PLAIN), False
    for line in sys.stdin.read().split("\n"):
        cells = []
        for match in SEQUENCE.finditer(line):
            text = match.group(0)
            if text in LINE_DRAWING:
                acs = LINE_DRAWING[text]
            elif match.group(1) is not None:
                apply(look, [int(p) if p else 0 for p in match.group(1).split(";")])
            else:
                front, back = look["fg"], look["bg"]
                if look["reverse"]:
                    front, back = back, front
                if text == " " and not acs:
                    cells.append(f" /{back}")
                else:
                    cells.append(f"{text}{'#' if acs else ''}/{front}{back}"
                                 f"{'b' if look['bold'] else ''}{'*' if look['blink'] else ''}")
        while cells and cells[-1].startswith(" /"):
            cells.pop()
        print(" ".join(cells))


main()
