#!/usr/bin/env python3
"""Checks a draw proof file exported by the records window ("导出校验文件").

Each draw k is redone from the session's seed: the array is every prize id written as
often as its weight, joined by "|"; index = HMAC-SHA-256(seed, k as 8 bytes big-endian +
SHA-256 of the array) read as a big-endian number from its first 8 bytes, redrawn with a
4-byte big-endian retry number appended while it falls in the biased top range, then
taken modulo the array's length. Prints one line per draw; exits 1 on any mismatch.
Usage: python3 verify-draw.py FILE
"""
import hashlib
import hmac
import sys


def pick(seed, counter, array_hash, length):
    message = counter.to_bytes(8, "big") + array_hash
    limit = 2**64 - (2**64 % length)
    retry = 0
    while True:
        data = message if retry == 0 else message + retry.to_bytes(4, "big")
        x = int.from_bytes(hmac.new(seed, data, hashlib.sha256).digest()[:8], "big")
        if x < limit:
            return x % length
        retry += 1


def main(path):
    fields = {}
    draws = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if not parts[0] or parts[0].startswith("#"):
                continue
            if parts[0] == "draw":
                draws.append(parts[1:])
            else:
                fields[parts[0]] = parts[1] if len(parts) > 1 else ""
    seed = bytes.fromhex(fields["seed"])
    ok = hashlib.sha256(seed).hexdigest() == fields["seed-sha256"].lower()
    print("种子哈希", fields["seed-sha256"][:16], "相符" if ok else "不符!")
    for counter, time, prizes, array_hash, index, prize in draws:
        pairs = [p.split(":") for p in prizes.split(",")]
        array = "|".join(pid for pid, weight in pairs for _ in range(int(weight)))
        digest = hashlib.sha256(array.encode("utf-8")).digest()
        length = sum(int(weight) for _, weight in pairs)
        at = pick(seed, int(counter), digest, length)
        won = array.split("|")[at]
        good = digest.hex() == array_hash.lower() and at == int(index) and won == prize
        ok = ok and good
        print(f"第 {counter} 次抽奖 {time}: 位置 {at}/{length}, 奖项 {won}",
              "通过" if good else f"不符! 文件记录位置 {index}, 奖项 {prize}")
    print("全部验证通过" if ok else "发现不符")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
