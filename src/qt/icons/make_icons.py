#!/usr/bin/env python3
"""Draws the two window icons in the 16 colours of the VGA palette, 32x32 and 16x16 each, and
the editor's picture at the sizes of the desktop and the installers (48, 64, 128 and 256), and
writes them as PNG files beside this script; the window icons also as window_icons.inc, their
pixels as text, which the Qt view builds them from (no image decoder, no plugins to look for).
Run it again after changing a drawing (and then src/win32/icons/make_icons.sh)."""
import os
import struct
import zlib

# The 16-colour palette; None is transparent.
PAL = {
    '.': None,
    'k': (0, 0, 0), 'b': (0, 0, 170), 'g': (0, 170, 0), 'c': (0, 170, 170),
    'r': (170, 0, 0), 'm': (170, 0, 170), 'y': (170, 85, 0), 'l': (170, 170, 170),
    'd': (85, 85, 85), 'B': (85, 85, 255), 'G': (85, 255, 85), 'C': (85, 255, 255),
    'R': (255, 85, 85), 'M': (255, 85, 255), 'Y': (255, 255, 85), 'w': (255, 255, 255),
}


def png(rows, path):
    h, w = len(rows), len(rows[0])
    raw = b''
    for row in rows:
        assert len(row) == w, path
        raw += b'\0'
        for ch in row:
            rgb = PAL[ch]
            raw += bytes((0, 0, 0, 0)) if rgb is None else bytes(rgb + (255,))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def monitor(size):
    """A monitor whose screen shows a scanlined picture: a blit mode."""
    n = size
    g = [['.'] * n for _ in range(n)]
    s = n // 16  # one unit
    top, bottom = 2 * s, 11 * s  # the case
    left, right = 1 * s, 15 * s
    for y in range(top, bottom):
        for x in range(left, right):
            g[y][x] = 'l'
    for x in range(left, right):
        g[top][x] = 'w'
        g[bottom - 1][x] = 'd'
    for y in range(top, bottom):
        g[y][left] = 'w'
        g[y][right - 1] = 'd'
    # The screen, with every other line dark: the scanlines blitter.
    for y in range(top + s + 1 if s > 1 else top + 1, bottom - s - 1 if s > 1 else bottom - 1):
        for x in range(left + s + 1 if s > 1 else left + 1, right - s - 1 if s > 1 else right - 1):
            g[y][x] = 'b' if (y - top) % 2 else 'B'
    # A small green hill and a yellow sun on the screen.
    cx, cy = n // 2, (top + bottom) // 2
    for y in range(cy, bottom - 2 * s):
        half = (y - cy + 1) * 2
        for x in range(cx - half, cx + half):
            if left + 2 * s <= x < right - 2 * s and g[y][x] in 'bB':
                g[y][x] = 'g' if (y - top) % 2 else 'G'
    sx, sy = right - 4 * s, top + 2 * s
    for y in range(sy, sy + max(1, s)):
        for x in range(sx, sx + max(1, s) * (2 if s > 1 else 1)):
            g[y][x] = 'Y'
    # The stand.
    for y in range(bottom, bottom + 2 * s):
        for x in range(6 * s, 10 * s):
            g[y][x] = 'd'
    for y in range(bottom + 2 * s, min(n, bottom + 3 * s)):
        for x in range(4 * s, 12 * s):
            g[y][x] = 'k'
    return [''.join(r) for r in g]


def folder(size):
    """A yellow folder with the monitor's screen on it: where Vuno lives."""
    n = size
    s = n // 16
    g = [['.'] * n for _ in range(n)]
    for y in range(3 * s, 5 * s):  # the tab
        for x in range(1 * s, 7 * s):
            g[y][x] = 'y'
    for y in range(4 * s, 14 * s):  # the body
        for x in range(1 * s, 15 * s):
            g[y][x] = 'Y'
    for x in range(1 * s, 15 * s):
        g[14 * s - 1][x] = 'y'
    for y in range(4 * s, 14 * s):
        g[y][15 * s - 1] = 'y'
        g[y][1 * s] = 'y'
    for y in range(7 * s, 12 * s):  # a small screen on the folder
        for x in range(6 * s, 12 * s):
            g[y][x] = 'b' if (y % 2) else 'B'
    for x in range(6 * s, 12 * s):
        g[7 * s][x] = 'k'
        g[12 * s - 1][x] = 'k'
    for y in range(7 * s, 12 * s):
        g[y][6 * s] = 'k'
        g[y][12 * s - 1] = 'k'
    return [''.join(r) for r in g]


def pixels(name, rows):
    """The rows as a C++ array of strings, one letter of PAL a pixel."""
    lines = [f'inline constexpr const char* {name}[] = {{']
    lines += [f'    "{row}",' for row in rows]
    return '\n'.join(lines + ['};', ''])


here = os.path.dirname(os.path.abspath(__file__))
inc = ['// Made by make_icons.py from its drawings (do not edit): the window icons, one letter a',
       '// pixel, each letter a colour of kIconPalette (\'.\' transparent); the same pixels as the',
       '// PNG files beside it.', '',
       'inline constexpr struct {', '  char letter;', '  unsigned char red, green, blue;',
       '} kIconPalette[] = {']
inc += [f"    {{'{k}', {v[0]}, {v[1]}, {v[2]}}}," for k, v in PAL.items() if v is not None]
inc += ['};', '']
for size in (16, 32):
    png(monitor(size), os.path.join(here, f'blitedit-{size}.png'))
    png(folder(size), os.path.join(here, f'choose-dir-{size}.png'))
    inc.append(pixels(f'kBlitedit{size}', monitor(size)))
    inc.append(pixels(f'kChooseDir{size}', folder(size)))
with open(os.path.join(here, 'window_icons.inc'), 'w') as f:
    f.write('\n'.join(inc))
# The same picture, each unit a square of pixels, for the desktop's menus and software centres.
for size in (48, 64, 128, 256):
    png(monitor(size), os.path.join(here, f'blitedit-{size}.png'))
