#!/usr/bin/env python3
"""Mutation fuzzer of tools/verify-draw.py: feeds it proof files changed at random, from the
seed files given, and fails on any error but the verifier's own refusal of a malformed file.

Usage: python3 verify-draw-fuzz.py [--seconds N] [--runs N] [--findings DIR] SEED...
Prints its figures on the last line; exits 1 with the input and its traceback kept in the
findings folder when the verifier fails.
"""
import argparse
import importlib.util
import os
import random
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
VERIFIER = os.path.join(HERE, "..", "tools", "verify-draw.py")

# Pieces a proof file is made of, and values at the edges of what it holds.
TOKENS = [b"\t", b"\n", b"\r\n", b":", b",", b"|", b"#", b"-", b"0", b"1", b"-1", b"32767",
          b"32768", b"-32769", b"65535", b"65536", b"9223372036854775807", b"9223372036854775808",
          b"18446744073709551616", b"99999999999999999999999", b"draw", b"seed", b"seed-sha256",
          b"tamsu-draw-proof\t1", b"tamsu-draw-proof\t2", b"audience", b"change", b"end",
          b"tamsu-draw-proof\t3", b"void", b"people", b"pick", b"1:1,2:1", b"50", b"51",
          b"broken-off", b"commitment", b"prizes", b"5:1:1", b"f" * 64, b"0" * 64, b"g" * 64,
          b"0" * 63, b"\xff",
          b"\xe4\xb8", b"\x00", " ".encode(), "١٢".encode(), b"1_0", b"+1", b" 1"]


def load_verifier():
    spec = importlib.util.spec_from_file_location("verify_draw", VERIFIER)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def mutate_bytes(data, rng):
    data = bytearray(data)
    at = rng.randrange(len(data) + 1)
    kind = rng.randrange(6)
    if kind == 0 and data:
        data[min(at, len(data) - 1)] ^= 1 << rng.randrange(8)
    elif kind == 1:
        data[at:at] = bytes([rng.randrange(256)])
    elif kind == 2:
        del data[at:at + rng.randrange(1, 9)]
    elif kind == 3:
        data[at:at] = rng.choice(TOKENS)
    elif kind == 4:
        data[at:at + rng.randrange(0, 6)] = rng.choice(TOKENS)
    else:
        start = rng.randrange(len(data) + 1)
        data[at:at] = data[start:start + rng.randrange(1, 64)]
    return bytes(data)


def mutate_fields(data, rng):
    lines = data.split(b"\n")
    at = rng.randrange(len(lines))
    kind = rng.randrange(5)
    if kind == 0:
        del lines[at]
    elif kind == 1:
        lines.insert(rng.randrange(len(lines) + 1), lines[at])
    elif kind == 2:
        other = rng.randrange(len(lines))
        lines[at], lines[other] = lines[other], lines[at]
    else:
        fields = lines[at].split(b"\t")
        field = rng.randrange(len(fields))
        if kind == 3:
            fields[field] = rng.choice(TOKENS)
        else:
            del fields[field]
        lines[at] = b"\t".join(fields)
    return b"\n".join(lines)


def mutate(data, rng, limit):
    for _ in range(rng.randrange(1, 5)):
        data = (mutate_fields if rng.randrange(3) == 0 else mutate_bytes)(data, rng)
    return data[:limit]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--runs", type=int, default=0, help="stop after this many (0: time only)")
    parser.add_argument("--findings", default=".")
    parser.add_argument("--random-seed", type=int, default=None)
    parser.add_argument("--max-len", type=int, default=8192)
    parser.add_argument("seeds", nargs="+")
    args = parser.parse_args()

    verifier = load_verifier()
    seeds = []
    for path in args.seeds:
        with open(path, "rb") as f:
            seeds.append(f.read())
    rng = random.Random(args.random_seed)
    outcomes = {"passed": 0, "mismatch": 0, "refused": 0}
    start = time.monotonic()
    runs = 0
    while time.monotonic() - start < args.seconds and (not args.runs or runs < args.runs):
        # The seeds as they are first, then mutated copies of them.
        data = seeds[runs] if runs < len(seeds) else mutate(rng.choice(seeds), rng, args.max_len)
        runs += 1
        try:
            code = verifier.check(verifier.read_proof(data), out=lambda *line: None)
            outcomes["mismatch" if code == 1 else "passed"] += 1
        except verifier.ProofError:
            outcomes["refused"] += 1
        except Exception:
            os.makedirs(args.findings, exist_ok=True)
            base = os.path.join(args.findings, f"verify-draw-crash-{runs}")
            with open(base + ".txt", "wb") as f:
                f.write(data)
            with open(base + ".traceback", "w", encoding="utf-8") as f:
                f.write(traceback.format_exc())
            traceback.print_exc()
            print(f"verify-draw: failed on run {runs}; input kept in {base}.txt", file=sys.stderr)
            return 1
    seconds = time.monotonic() - start
    print(f"verify-draw: {runs} runs in {seconds:.0f} s ({runs / max(seconds, 1e-9):.0f}/s), "
          + ", ".join(f"{k} {v}" for k, v in outcomes.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
