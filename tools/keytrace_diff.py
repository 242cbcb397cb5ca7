#!/usr/bin/env python3
"""Differential check: two keytrace builds over the same random sequences.

    tools/keytrace_diff.py [--seed S] [--count N] [--length L] [--show K]
                           REFERENCE_COMMAND -- CANDIDATE_COMMAND

Each command is a keytrace (with any wrapper in front, such as
tools/wine-run.sh); both get `--lines` and the same sequences from
tools/keyseqs.py on standard input, and their lines are compared one by one.
A differing line is reported with its sequence, the key and both lines (the
first K of them; all are counted). Exits 1 when any line differs, a line is
missing or a command fails.
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyseqs  # noqa: E402


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--seed", type=int, default=14)
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--length", type=int, default=40)
    parser.add_argument("--show", type=int, default=5)
    parser.add_argument("commands", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if "--" not in args.commands:
        parser.error("give REFERENCE_COMMAND -- CANDIDATE_COMMAND")
    split = args.commands.index("--")
    reference, candidate = args.commands[:split], args.commands[split + 1:]
    if not reference or not candidate:
        parser.error("give REFERENCE_COMMAND -- CANDIDATE_COMMAND")

    print(f"keytrace_diff: seed {args.seed}, {args.count} sequences of {args.length} keys")
    sequences = list(keyseqs.sequences(args.seed, args.count, args.length))
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "keys.txt")
        with open(path, "wb") as keys:
            keys.write("".join(" ".join(s) + "\n" for s in sequences).encode())
        runs = []
        for command in (reference, candidate):
            with open(path, "rb") as keys:  # each its own offset
                runs.append(subprocess.Popen(command + ["--lines"], stdin=keys,
                                             stdout=subprocess.PIPE))
        compared = differing = 0
        for number, sequence in enumerate(sequences, 1):
            for position, key in enumerate(sequence, 1):
                expected = runs[0].stdout.readline()
                actual = runs[1].stdout.readline()
                if not expected or not actual:
                    side = "reference" if not expected else "candidate"
                    print(f"keytrace_diff: the {side} ended early, at sequence {number}, "
                          f"key {position}: {' '.join(sequence)}")
                    differing += 1
                    break
                compared += 1
                if expected != actual:
                    differing += 1
                    if differing <= args.show:
                        print(f"DIFFERENT at sequence {number}, key {position} ({key}):\n"
                              f"  keys:      {' '.join(sequence)}\n"
                              f"  reference: {expected.decode(errors='replace').rstrip()}\n"
                              f"  candidate: {actual.decode(errors='replace').rstrip()}")
            else:
                continue
            break
        extra = [run.stdout.read() for run in runs]
        statuses = [run.wait() for run in runs]
    failed = False
    for name, rest, status in zip(("reference", "candidate"), extra, statuses):
        if rest:
            lines = rest.count(b"\n")
            print(f"keytrace_diff: the {name} wrote {lines} lines more than keys")
            failed = True
        if status != 0:
            print(f"keytrace_diff: the {name} exited with status {status}")
            failed = True
    print(f"keytrace_diff: {compared} lines compared, {differing} differing")
    sys.exit(1 if failed or differing else 0)


if __name__ == "__main__":
    main()
