#!/usr/bin/env python3
"""Checks a draw proof file exported by the records window ("导出校验文件").

Each draw k is redone from the session's seed: the array is every prize id written as
often as its weight, joined by "|"; index = HMAC-SHA-256(seed, k as 8 bytes big-endian +
SHA-256 of the array) read as a big-endian number from its first 8 bytes, redrawn with a
4-byte big-endian retry number appended while it falls in the biased top range, then
taken modulo the array's length. Prints one line per draw; exits 1 on any mismatch and 2
when the file cannot be read as a proof file.
Usage: python3 verify-draw.py FILE
"""
import hashlib
import hmac
import re
import sys

HEX64 = re.compile(r"[0-9a-fA-F]{64}")
WHOLE = re.compile(r"-?[0-9]+")
# The program's prize ids and weights are 16-bit whole numbers.
SMALLEST, LARGEST = -(2**15), 2**15 - 1


class ProofError(Exception):
    """The file is not a proof file this verifier can read; the message says where."""


def whole(text, what, low, high):
    if not WHOLE.fullmatch(text) or not low <= int(text) <= high:
        raise ProofError(f"{what} \"{text}\" 不是 {low} 到 {high} 之间的整数")
    return int(text)


def read_prizes(text):
    """[(id, weight), ...] from "id:weight,..."."""
    prizes = []
    for part in text.split(","):
        pair = part.split(":")
        if len(pair) != 2:
            raise ProofError(f"奖项 \"{part}\" 不是 编号:权重")
        prizes.append((whole(pair[0], "奖项编号", SMALLEST, LARGEST),
                       whole(pair[1], "权重", 1, LARGEST)))
    return prizes


def read_proof(data):
    """The session's fields and its draws from the file's bytes; ProofError when malformed."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise ProofError(f"不是 UTF-8 文本 (第 {e.start} 字节)") from None
    fields = {}
    draws = []
    for number, line in enumerate(text.split("\n"), 1):
        parts = line.rstrip("\r").split("\t")
        if not parts[0] or parts[0].startswith("#"):
            continue
        if parts[0] != "draw":
            fields[parts[0]] = parts[1] if len(parts) > 1 else ""
            continue
        if len(parts) != 7:
            raise ProofError(f"第 {number} 行应有 7 项, 实有 {len(parts)} 项")
        counter, time, prizes, array_hash, index, prize = parts[1:]
        if not HEX64.fullmatch(array_hash):
            raise ProofError(f"第 {number} 行的数组哈希不是 64 位十六进制数")
        draws.append((whole(counter, "抽奖序号", 1, 2**63 - 1), time, read_prizes(prizes),
                      array_hash.lower(), whole(index, "抽中位置", 0, 2**63 - 1),
                      whole(prize, "中奖奖项", -(2**63), 2**63 - 1)))
    if fields.get("tamsu-draw-proof") != "1":
        raise ProofError("缺少 \"tamsu-draw-proof 1\" 一行, 不是抽奖校验文件")
    for name in ("seed", "seed-sha256"):
        if not HEX64.fullmatch(fields.get(name, "")):
            raise ProofError(f"\"{name}\" 不是 64 位十六进制数")
    return fields, draws


def array_hash(prizes):
    """SHA-256 of the array, hashed piece by piece rather than written out whole."""
    digest = hashlib.sha256()
    for i, (pid, weight) in enumerate(prizes):
        item = f"{pid}|".encode("utf-8")
        digest.update(item * (weight - 1) + item[:-1])
        if i + 1 < len(prizes):
            digest.update(b"|")
    return digest.digest()


def prize_at(prizes, index):
    for pid, weight in prizes:
        if index < weight:
            return pid
        index -= weight
    return None


def pick(seed, counter, digest, length):
    message = counter.to_bytes(8, "big") + digest
    limit = 2**64 - (2**64 % length)
    retry = 0
    while True:
        data = message if retry == 0 else message + retry.to_bytes(4, "big")
        x = int.from_bytes(hmac.new(seed, data, hashlib.sha256).digest()[:8], "big")
        if x < limit:
            return x % length
        retry += 1


def check(fields, draws, out=print):
    """Redoes every draw, telling `out` a line each; True when all of them match."""
    seed = bytes.fromhex(fields["seed"])
    ok = hashlib.sha256(seed).hexdigest() == fields["seed-sha256"].lower()
    out("种子哈希", fields["seed-sha256"][:16], "相符" if ok else "不符!")
    for counter, time, prizes, logged_hash, index, prize in draws:
        digest = array_hash(prizes)
        length = sum(weight for _, weight in prizes)
        at = pick(seed, counter, digest, length)
        won = prize_at(prizes, at)
        good = digest.hex() == logged_hash and at == index and won == prize
        ok = ok and good
        out(f"第 {counter} 次抽奖 {time}: 位置 {at}/{length}, 奖项 {won}",
            "通过" if good else f"不符! 文件记录位置 {index}, 奖项 {prize}")
    out("全部验证通过" if ok else "发现不符")
    return ok


def main(path):
    # A console that cannot show a character gets an escape rather than a crash.
    sys.stdout.reconfigure(errors="backslashreplace")
    try:
        with open(path, "rb") as f:
            fields, draws = read_proof(f.read())
    except OSError as e:
        print(f"无法读取 {path}: {e.strerror}", file=sys.stderr)
        return 2
    except ProofError as e:
        print(f"{path} 不是可读的抽奖校验文件: {e}", file=sys.stderr)
        return 2
    return 0 if check(fields, draws) else 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.rstrip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
