#!/usr/bin/env python3
"""The archive file of a codeplug just created on the model screen and saved,
built byte by byte from the rules of a new codeplug (internal defaults,
control slots, feature list, header, zones A to H or X, one blank mode,
then the layout of the encoded blocks and the checksums), without the
program's help. Compares it with the file the program saved: the radio
description and the serial number are the technician's and are taken
from the saved file.

usage: new_codeplug_archive.py SAVED --model-code 0xA0 --range-code 3
                               [--digital] [--memory-class 0|1]
"""
import argparse
import sys

# Internal bytes of a new codeplug that are not zero (offset: value).
INTERNAL_DEFAULTS = {
    0x05: 0xA0, 0x06: 0x0C, 0x07: 0x01, 0x0A: 0x19, 0x0B: 0x04, 0x0C: 0x1F,
    0x0D: 0x14, 0x0E: 0x01, 0x10: 0x80, 0x11: 0x07, 0x14: 0xC0, 0x15: 0xA0,
    0x1F: 0x02, 0x28: 0xC0, 0x2B: 0x0C, 0x2C: 0x59, 0x2D: 0x0A,
    0x80: 0x28, 0x81: 0x32, 0x82: 0x3D, 0x83: 0x96, 0x84: 0x28, 0x85: 0x1B,
    0x86: 0x03, 0x87: 0x01, 0x88: 0xC2, 0x8A: 0x3F, 0x8B: 0x03, 0x8C: 0xD0,
    0x8D: 0x01, 0x8E: 0xF4, 0x8F: 0x00, 0x90: 0x7D, 0x91: 0x01, 0x92: 0xF4,
    0x9C: 0x40, 0x9E: 0x07, 0xA1: 0x31,
}

CONTROL_TEMPLATE = [
    "01 00 00 00 00 00", "00 00 00 00 00 00", "00 01 00 00 00 00", "00 02 00 00 00 00",
    "00 03 00 00 00 00", "00 04 00 00 00 00", "00 05 00 00 00 00", "00 06 00 00 00 00",
    "00 07 00 00 00 00", "00 08 00 00 00 00", "01 01 00 00 00 0C", "01 02 00 00 00 00",
    "01 03 00 00 00 00", "01 04 00 00 00 00", "01 05 08 00 00 00", "01 06 00 00 00 00",
    "01 07 00 00 00 00", "01 08 00 00 00 00", "01 09 40 00 00 00", "01 0A 40 00 00 00",
    "01 0E 00 00 00 00", "01 0B 00 00 00 00", "01 0D 00 00 00 00", "02 00 20 00 00 00",
]
# Template row of control slots 1 to 29 in a new codeplug.
NEW_SLOTS = list(range(1, 10)) + [0] + list(range(10, 22)) + [0] * 5 + [22, 0]
FEATURES = ["01 0A 01 0A 00", "01 0B 01 0B 00", "01 0C 01 0C 00"]

# By memory class: external size, size word, zones, mode record length,
# zone record base length.
CLASSES = {0: (2048, 0x47FF, 8, 19, 15), 1: (8192, 0x5FFF, 24, 23, 16)}


def put(buf, offset, hexbytes):
    for i, b in enumerate(bytes.fromhex(hexbytes)):
        buf[offset + i] = b


def word(buf, offset, value):
    buf[offset] = value >> 8
    buf[offset + 1] = value & 0xFF


def checksum(buf, end):
    s = 0
    for i in range(4, end + 1):
        s = (s + (buf[i] << 8 if i % 2 == 0 else buf[i])) & 0xFFFF
    return s


def build(model_code, range_code, digital, memory_class, saved):
    size, size_word, zones, mode_length, zone_base = CLASSES[memory_class]
    internal = bytearray(512)
    word(internal, 0x00, 0xB7FF)
    for offset, value in INTERNAL_DEFAULTS.items():
        internal[offset] = value
    internal[0x08] = internal[0x0F] = 1  # one mode
    internal[0x09] = mode_length
    internal[0x13] = model_code | range_code
    internal[0x19] = zones
    internal[0x1A] = zone_base + 1  # one mode byte in every zone
    internal[0x9F] = 0x80 if digital else 0
    word(internal, 0xA2, 0)  # revision word: third version number
    for slot, row in enumerate(NEW_SLOTS, start=1):
        put(internal, 0xC0 + 6 * (slot - 1), CONTROL_TEMPLATE[row])
    for n, feature in enumerate(FEATURES):
        put(internal, 0x16E + 5 * n, feature)
    internal[0x1F6:0x200] = saved[0x1F6:0x200]  # serial number

    external = bytearray(size)
    word(external, 0x00, size_word)
    word(external, 0x10, 0xB76E)
    word(external, 0x12, 0xB6C0)
    # Mode 1 right after the header: blank receive and transmit words,
    # carrier squelch, no tone, 60 s time-out timer, name MODE 1.
    mode = bytearray(mode_length)
    put(mode, 0, "FF FF FF FF FF FF")
    mode[8] = 60 // 15
    mode[9] = 7
    mode[11:19] = b"MODE 1  "
    external[22:22 + mode_length] = mode
    # No code pairs and no tones: the code, tone and zone blocks start
    # together after the mode.
    blocks = 22 + mode_length
    zone_length = zone_base + 1
    for z in range(zones):
        zone = bytearray(zone_length)
        zone[1] = 0x10
        zone[4:12] = ("ZONE " + chr(ord("A") + z)).ljust(8).encode()
        if z == 0:
            zone[15] = 0x80  # no mode was in any zone: mode 1 goes into zone A
        external[blocks + z * zone_length:blocks + (z + 1) * zone_length] = zone
    for offset in (0x04, 0x06, 0x08):
        word(external, offset, 0x4000 + blocks)
    word(external, 0x0A, 0x4016)

    word(internal, 0x02, checksum(internal, 511))
    word(external, 0x02, checksum(external, blocks - 1))
    description = saved[512 + size:512 + size + 80]
    trailer = bytes([1, 0, 0, 0])  # version 1.0, little-endian words
    return bytes(internal) + bytes(external) + description + trailer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("saved")
    parser.add_argument("--model-code", type=lambda v: int(v, 0), required=True)
    parser.add_argument("--range-code", type=int, required=True)
    parser.add_argument("--digital", action="store_true")
    parser.add_argument("--memory-class", type=int, default=0)
    args = parser.parse_args()
    saved = open(args.saved, "rb").read()
    expected = build(args.model_code, args.range_code, args.digital, args.memory_class, saved)
    if saved == expected:
        return 0
    print(f"saved {len(saved)} bytes, expected {len(expected)}")
    shown = 0
    for i in range(min(len(saved), len(expected))):
        if saved[i] != expected[i] and shown < 20:
            part = "internal" if i < 512 else "external"
            at = i if i < 512 else i - 512
            print(f"  {part} 0x{at:04X}: saved {saved[i]:02X}, expected {expected[i]:02X}")
            shown += 1
    return 1


if __name__ == "__main__":
    sys.exit(main())
