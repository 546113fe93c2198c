#!/usr/bin/env python3
"""Prints the tables of width.cpp from the Unicode data of Python's
unicodedata: the characters two columns wide, and those of none.

Two columns: East Asian Width W and F, the ideograph blocks whole
(unassigned ones too, as terminals take them), and the few signs among
them that the C library also counts wide. None: nonspacing and
enclosing marks and format characters (not the prepended number signs,
which stand on their own), the Hangul vowels and finals that join a
syllable, and the zero-width space. When the Unicode version moves on,
run it, paste its output over the two tables and clang-format the file;
the width tests hold the tables to the C library's wcwidth."""
import unicodedata as u

IDEOGRAPHS = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF),
              (0x20000, 0x2FFFD), (0x30000, 0x3FFFD)]
ALSO_WIDE = [(0x3248, 0x324F), (0x4DC0, 0x4DFF)]
PREPENDED = {0x600, 0x601, 0x602, 0x603, 0x604, 0x605, 0x6DD, 0x70F,
             0x890, 0x891, 0x8E2, 0x110BD, 0x110CD}
JOINING_JAMO = [(0x1160, 0x11FF), (0xD7B0, 0xD7FF)]


def within(cp, ranges):
    return any(a <= cp <= b for a, b in ranges)


def none(cp):
    if cp == 0xAD or cp in PREPENDED:
        return False  # the soft hyphen shows as a hyphen
    if cp == 0x200B or within(cp, JOINING_JAMO):
        return True
    return u.category(chr(cp)) in ('Mn', 'Me', 'Cf')


def two(cp):
    if none(cp):
        return False
    if within(cp, IDEOGRAPHS) or within(cp, ALSO_WIDE):
        return True
    c = chr(cp)
    return u.east_asian_width(c) in ('W', 'F') and u.category(c) != 'Cn'


def ranges(pred):
    out, start = [], None
    for cp in range(0x110000):
        if pred(cp) and start is None:
            start = cp
        elif not pred(cp) and start is not None:
            out.append((start, cp - 1))
            start = None
    return out


def table(name, rs):
    print(f'constexpr Range {name}[] = {{')
    line = '   '
    for a, b in rs:
        item = f' {{0x{a:04X}, 0x{b:04X}}},'
        if len(line) + len(item) > 80:
            print(line)
            line = '   '
        line += item
    print(line)
    print('};')


print(f'// Unicode {u.unidata_version}.')
table('kTwoColumns', ranges(two))
table('kNoColumns', ranges(none))
