#!/usr/bin/env python3
"""keytrace of the previous release against this checkout's, line by line.

    tools/keytrace_previous_diff.py [--seed S] [--count N] [--length L]
                                    [--show K] PREVIOUS CURRENT

Both keytraces get `--lines` and the same random sequences
(tools/keyseqs.py). In each sequence the first differing line must be a
fractional power's evaluation (the line's PowerExponent is not a whole
number) where every differing field holds a number that differs by one unit
in its 15th significant digit; the lines after it in the same sequence may
then differ too (they compute with that result) and are counted apart. Any
other difference fails. Prints the counts and the first K allowed
differences with their keys.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from decimal import Decimal, InvalidOperation

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyseqs  # noqa: E402


def number(text):
    try:
        return Decimal(text.replace(",", "."))
    except (InvalidOperation, AttributeError):
        return None


def last_digit_apart(a, b):
    """Whether two number texts differ by one unit in the 15th significant digit."""
    x, y = number(a), number(b)
    if x is None or y is None or x == 0 or y == 0:
        return False
    unit = Decimal(1).scaleb(max(x.adjusted(), y.adjusted()) - 14)
    return abs(x - y) == unit


def fractional(exponent):
    value = number(exponent)
    return value is not None and (value != value.to_integral_value()
                                  or abs(value) > 2147483647)


def flat(line):
    """A keytrace line's fields, the state's among them."""
    fields = json.loads(line)
    fields.update(fields.pop("state", {}))
    return fields


def allowed(previous, current):
    """The fields that differ, if the difference is an allowed one, else None."""
    a, b = flat(previous), flat(current)
    fields = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
    if not fractional(b.get("PowerExponent", "")):
        return None
    if all(last_digit_apart(a.get(k), b.get(k)) for k in fields):
        return fields
    return None


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--seed", type=int, default=21)
    parser.add_argument("--count", type=int, default=1000000)
    parser.add_argument("--length", type=int, default=40)
    parser.add_argument("--show", type=int, default=5)
    parser.add_argument("previous")
    parser.add_argument("current")
    args = parser.parse_args()
    print(f"keytrace_previous_diff: seed {args.seed}, {args.count} sequences of {args.length} keys")
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "keys.txt")
        with open(path, "w") as keys:
            for s in keyseqs.sequences(args.seed, args.count, args.length):
                keys.write(" ".join(s) + "\n")
        runs = []
        for command in (args.previous, args.current):
            with open(path, "rb") as keys:
                runs.append(subprocess.Popen([command, "--lines"], stdin=keys,
                                             stdout=subprocess.PIPE, bufsize=1 << 20))
        with open(path) as keys:
            compared, sequences, allowed_count, following, wrong = compare(args, keys, runs)
        rest = [run.stdout.read() for run in runs]
        statuses = [run.wait() for run in runs]
    failed = wrong > 0 or any(rest) or any(statuses)
    print(f"keytrace_previous_diff: {compared} lines compared; {sequences} sequences differ, "
          f"each first in the 15th digit of a fractional power ({allowed_count}); "
          f"{following} later lines of those sequences differ as a consequence; "
          f"{wrong} other differences")
    sys.exit(1 if failed else 0)


def compare(args, keys, runs):
    compared = sequences = allowed_count = following = wrong = 0
    for number_, line in enumerate(keys, 1):
        sequence = line.split()
        diverged = False
        for position, key in enumerate(sequence, 1):
            previous = runs[0].stdout.readline()
            current = runs[1].stdout.readline()
            compared += 1
            if previous == current:
                continue
            if diverged:
                following += 1
                continue
            diverged = True
            sequences += 1
            fields = allowed(previous, current)
            if fields is None:
                wrong += 1
                label = "NOT ALLOWED"
            else:
                allowed_count += 1
                label = "allowed"
            if label != "allowed" or allowed_count <= args.show:
                a, b = flat(previous), flat(current)
                shown = fields or sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
                print(f"{label}: sequence {number_}, key {position} ({key})\n"
                      f"  keys: {' '.join(sequence[:position])}\n"
                      f"  power: {b.get('PowerBase') or a.get('PowerBase')} to the power "
                      f"{b.get('PowerExponent')}")
                for field in shown:
                    print(f"  {field}: previous {a.get(field)!r}, current {b.get(field)!r}")
    return compared, sequences, allowed_count, following, wrong


if __name__ == "__main__":
    main()
