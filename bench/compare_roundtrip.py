#!/usr/bin/env python3
"""Holds a changed reader to the bytes and messages of an older one.

    bench/compare_roundtrip.py OLD NEW [COUNT] [SEED]

OLD and NEW are two builds of blt-roundtrip (say, the main branch's and a change's). Each is run
on the golden files (tests/model/cases), the fuzz corpus, the benchmark's generated files (if
build/bench/data holds them) and COUNT (default 8000) files made here: random bytes, mutations
of the golden files, keyword lines of every spelling with CR, LF and CR LF mixed, values ending
the file without a line end, long lines and huge comments. Standard output, standard error and
the exit status must be identical for every file; the first differences are printed and the
status is 1 if there are any.
"""

import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ENDS = [b"\r\n", b"\r\n", b"\r\n", b"\n", b"\r"]
WORDS = [b"normal", b"double", b"scanlines", b"tvmode", b"eagle", b"parallel",
         b"tvmode_double", b"auto", b"safe", b"vga", b"modex", b"vesa1", b"vesa2b",
         b"vesa2l", b"vesa3", b"vbeaf", b"", b"x", b"tvmode_doublex", b"scanline",
         b"normal\x00", b"\xc3\xa9agle", b"NORMAL", b"TvMode_Double", b"a" * 16, b"a" * 17]
NUMBERS = [b"0", b"1", b"320", b"640", b"1024", b"9999", b"10000", b"32767", b"32768",
           b"-5", b"+7", b"5.5", b"4.5", b"0.49", b"00640", b"", b" ", b"1e3", b"x",
           b"\x00", b"12a", b"65535", b"0000000000001"]


def blanks(r):
    return b" " * r.choice([0, 0, 0, 1, 1, 2, 5])


def spelled(r, word):
    choice = r.randrange(4)
    if choice == 0:
        return word.upper()
    if choice == 1:
        return bytes(c ^ 0x20 if 0x61 <= c <= 0x7A and r.random() < 0.5 else c for c in word)
    return word


def keyword_line(r):
    kind = r.randrange(14)
    eq = r.choice([b"=", b" = ", b"= ", b" =", b"", b"==", b"  =  "])
    if kind == 0:
        return blanks(r) + b"res" + eq + blanks(r) + r.choice(NUMBERS) + blanks(r) + \
            r.choice([b"x", b"X", b" x ", b"xx", b""]) + blanks(r) + r.choice(NUMBERS) + blanks(r)
    if kind == 1:
        return blanks(r) + r.choice([b"blitter", b"blitters", b"blit"]) + eq + blanks(r) + \
            spelled(r, r.choice(WORDS)) + blanks(r)
    if kind == 2:
        return blanks(r) + r.choice([b"driver", b"drivers", b"drive"]) + eq + blanks(r) + \
            spelled(r, r.choice(WORDS)) + blanks(r)
    if kind == 3:
        return blanks(r) + r.choice([b"flip", b"vsync", b"f", b"v", b"flipx", b"vsyn"])
    if kind == 4:
        return r.choice([b";", b";;", b" ;", b"; "]) + r.choice([b"", b"note", b"[x]", b"a" * 40])
    if kind == 5:
        return r.choice([b"", b";", b"*", b" "]) + b"[" + r.choice(
            [b"", b"Mode", b"640x480 TV Mode", b" spaced ", b"a" * 30, b"x]y"]) + \
            r.choice([b"]", b"", b"]]", b"] tail"])
    if kind == 6:
        return b""
    if kind == 7:
        return bytes(r.randrange(256) for _ in range(r.randrange(12)))
    if kind == 8:  # a value the length of a word or two, for the word-wide loads
        return b"blitter=" + b"a" * r.randrange(20)
    if kind == 9:
        return b"res=" + b"1" * r.randrange(10) + b"x" + b"2" * r.randrange(10)
    if kind == 10:
        return b"\t" + keyword_line(r)
    if kind == 11:
        return keyword_line(r) + b"\t"
    if kind == 12:
        return b";" + keyword_line(r)
    return r.choice([b"r", b"b", b"d", b"re", b"bl", b"dr", b"res", b"blitter", b"driver"])


def keyword_file(r):
    out = b""
    for _ in range(r.randrange(1, 40)):
        out += keyword_line(r) + r.choice(ENDS)
    if r.random() < 0.5:  # the file ends inside a line
        out = out.rstrip(b"\r\n")
    return out


def random_bytes(r):
    pool = b"\r\n;[]=x =;\r\n0123456789abrdvfx\x00\t\x80\xff" + bytes(range(32, 127))
    return bytes(r.choice(pool) for _ in range(r.randrange(0, 400)))


def mutate(r, seed):
    data = bytearray(seed)
    for _ in range(r.randrange(1, 12)):
        op = r.randrange(6)
        at = r.randrange(len(data) + 1)
        if op == 0 and data:
            data[min(at, len(data) - 1)] = r.randrange(256)
        elif op == 1:
            data[at:at] = r.choice([b"\r", b"\n", b"\r\n", b";", b"[", b"]", b"=", b" ", b"x"])
        elif op == 2:
            del data[at:at + r.randrange(1, 8)]
        elif op == 3:
            data[at:at] = keyword_line(r) + r.choice(ENDS)
        elif op == 4:
            data = data.replace(b"\r\n", r.choice(ENDS))
        else:
            data = data[:at]
    return bytes(data)


def long_lines(r):
    size = r.choice([63, 64, 65, 127, 128, 129, 4095, 4096, 4097, 70000, 300000])
    filler = r.choice([b"a", b"x", b" ", b"=", b"\t", b"[", b";"])
    body = filler * size
    kind = r.randrange(5)
    if kind == 0:
        text = b"h\r\n\r\n[" + body + b"]\r\nres=640x480\r\n"
    elif kind == 1:
        text = b"h\r\n\r\n[M]\r\n;" + body + b"\r\nflip\r\n"
    elif kind == 2:
        text = b"h\r\n\r\n[M]\r\nblitter = " + body + b"\r\n"
    elif kind == 3:
        text = b"h\r\n\r\n[M]\r\nres = " + body + b"x" + body + b"\r\n"
    else:
        text = body
    return text if r.random() < 0.5 else text.rstrip(b"\r\n")


def huge_comment(r):
    line = b"; " + b"Lorem ipsum dolor sit amet " * r.randrange(1, 4)
    lines = r.randrange(1000, 60000)
    return b"h\r\n\r\n[M]\r\n" + (line + b"\r\n") * lines + b"\r\n[N]\r\nres=1x1\r\n"


def made_files(count, seed, seeds):
    r = random.Random(seed)
    for i in range(count):
        kind = i % 20
        if kind < 5:
            yield random_bytes(r)
        elif kind < 11:
            yield mutate(r, r.choice(seeds))
        elif kind < 18:
            yield keyword_file(r)
        elif kind == 18:
            yield long_lines(r)
        elif i % 200 == 19:
            yield huge_comment(r)
        else:
            yield keyword_file(r) + keyword_file(r)


def run(program, path):
    p = subprocess.run([program, path], capture_output=True)
    return p.returncode, p.stdout, p.stderr


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    old, new = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 8000
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    given = []
    for d in ("tests/model/cases", "fuzz/corpus", "build/bench/data"):
        d = os.path.join(ROOT, d)
        if os.path.isdir(d):
            given += sorted(os.path.join(d, f) for f in os.listdir(d) if f.endswith(".blt"))
    seeds = [open(p, "rb").read() for p in given if os.path.getsize(p) < 100000]
    differ = 0
    checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        def check(path, label):
            nonlocal differ, checked
            checked += 1
            a, b = run(old, path), run(new, path)
            if a != b:
                differ += 1
                if differ <= 10:
                    what = [n for n, x, y in zip(("status", "stdout", "stderr"), a, b) if x != y]
                    print(f"differ ({', '.join(what)}): {label}", file=sys.stderr)
                    os.makedirs("/tmp/compare_roundtrip", exist_ok=True)
                    kept = f"/tmp/compare_roundtrip/{differ}.blt"
                    with open(path, "rb") as src, open(kept, "wb") as dst:
                        dst.write(src.read())
                    print(f"  kept as {kept}", file=sys.stderr)
        for path in given:
            check(path, os.path.relpath(path, ROOT))
        path = os.path.join(tmp, "Vuno.blt")
        for i, data in enumerate(made_files(count, seed, seeds)):
            with open(path, "wb") as f:
                f.write(data)
            check(path, f"made file {i} (seed {seed})")
    print(f"{checked} files ({len(given)} given, {count} made): {differ} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
