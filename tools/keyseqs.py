#!/usr/bin/env python3
"""Random key sequences for keytrace, one a line, reproducible from a seed.

    tools/keyseqs.py SEED COUNT [LENGTH]

Every keytrace token can come up, keyboard codes ("vk:N") inside and outside
the keyboard map included, but the keys whose paths are longest weigh more:
power, root, percent, memory, sign and the comma, and digits enough to make
operands of several digits and fractional exponents.
"""
import random
import sys

# (token, weight)
WEIGHTS = (
    [(str(d), 6) for d in range(10)]
    + [(",", 8), ("pow", 8), ("root", 5), ("%", 5), ("sign", 5), ("store", 3),
       ("recall", 4), ("mclear", 1), ("back", 3), ("C", 2), ("+", 5), ("-", 5),
       ("*", 5), ("/", 5), ("=", 9)]
    # keyboard codes in the map: keypad digits and operators, the main
    # keyboard's comma, equals, minus and 5, Delete, Backspace, C F G H R, F1
    + [(f"vk:{code}", 1) for code in
       (96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 109, 111, 188, 187,
        189, 53, 46, 8, 67, 70, 71, 72, 82, 112)]
    # codes that press nothing
    + [(f"vk:{code}", 1) for code in (0, 13, 48, 65, 110, 190, 65535)]
)
TOKENS = [token for token, _ in WEIGHTS]
CUMULATIVE = []
_total = 0
for _, weight in WEIGHTS:
    _total += weight
    CUMULATIVE.append(_total)


def sequences(seed, count, length):
    rng = random.Random(seed)
    for _ in range(count):
        yield rng.choices(TOKENS, cum_weights=CUMULATIVE, k=length)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    length = int(sys.argv[3]) if len(sys.argv) == 4 else 40
    out = sys.stdout
    for keys in sequences(seed, count, length):
        out.write(" ".join(keys) + "\n")


if __name__ == "__main__":
    main()
