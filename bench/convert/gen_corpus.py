#!/usr/bin/env python3
"""Generates the benchmark corpus: one big windows-1252 text with mixed line ends, and a tree of
small files. Deterministic, so runs compare."""
import os
import random
import sys


def make_block(rng, size):
    words = [b"the", b"quick", b"caf\xe9", b"na\xefve", b"\x80uro", b"r\xe9sum\xe9", b"data", b"line",
             b"\x93quoted\x94", b"plain", b"text", b"stra\xdfe", b"ol\xe9", b"<tag>", b"x=1;"]
    ends = [b"\r\n", b"\n", b"\r", b"\r\n", b"\n"]
    out = bytearray()
    while len(out) < size:
        line = b" ".join(rng.choice(words) for _ in range(rng.randint(3, 14)))
        out += line + rng.choice(ends)
    return bytes(out[:size])


def main():
    kind, path = sys.argv[1], sys.argv[2]
    rng = random.Random(42)
    if kind == "big":
        mb = int(sys.argv[3]) if len(sys.argv) > 3 else 256
        blocks = [make_block(rng, 1 << 20) for _ in range(8)]
        with open(path, "wb") as f:
            for i in range(mb):
                f.write(blocks[i % len(blocks)])
    else:
        count = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
        blocks = [make_block(rng, 4096) for _ in range(64)]
        per_dir = 500
        for i in range(count):
            d = os.path.join(path, "d%03d" % (i // per_dir))
            if i % per_dir == 0:
                os.makedirs(d, exist_ok=True)
            with open(os.path.join(d, "f%05d.txt" % i), "wb") as f:
                f.write(blocks[i % len(blocks)])


if __name__ == "__main__":
    main()
