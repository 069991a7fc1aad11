#!/usr/bin/env python3
"""Checks draw proof files exported by the records window ("导出校验文件").

Every draw of a session is redone from its seed. A version-2 or version-3 file also proves
that each draw used the prize list committed in public before the first draw (or in a logged
change), and, by its hash chain, that no entry was added, removed or changed. Version 3 names
each draw's participant, logs the void of a draw whose winner was absent, and may hold people
rounds: a committed list of participants and the winners picked from it. The format and the
pick are described in proof-format.html (in docs/ of the source, beside this file when
installed); this file is meant to be read in one sitting.
Exit status: 0 verified; 1 a check failed; 2 a file cannot be read as a proof file;
3 verified, but a session was broken off or left before its first draw.
Usage: python3 verify-draw.py FILE...
"""
import hashlib
import hmac
import itertools
import re
import sys
import types

HEX64 = re.compile(r"[0-9a-f]{64}")
# Longer numbers are out of every range, and Python refuses to convert very long ones.
WHOLE = re.compile(r"-?[0-9]{1,20}")
DIGITS = re.compile(r"[0-9]{1,18}")
CONTROL = re.compile(r"[\x00-\x1f\x7f-\x9f]")
LONGEST = 2**63 - 1
# The program's prize ids and weights are 16-bit whole numbers above 0.
PRIZE_ID, WEIGHT, PLACES = (1, 65535), (1, 65535), (1, 2**31 - 1)
# A people round: participant ids, and how many winners the host may ask for at once.
PERSON, WANTED = (1, 2**31 - 1), (1, 50)
# How the program writes a list's numbers: no sign, no leading zero.
NUMBER = re.compile(r"[1-9][0-9]{0,9}")

# What a file holds, in order: its header lines, then any number of entries, then its tail.
LAYOUT = {
    "1": (["session", "start", "end", "seed", "seed-sha256"], {"draw"}, []),
    "2": (["session", "station", "start", "seed-sha256", "prizes", "commitment"],
          {"audience", "change", "draw"}, [("end", "broken-off"), ("seed",)]),
    "3": (["session", "station", "start", "seed-sha256", "prizes", "commitment"],
          {"audience", "change", "draw", "void", "people", "pick"},
          [("end", "broken-off"), ("seed",)]),
}
# Version 3's free texts: these bytes are written as "%" and two lower-case hex digits.
ESCAPED = set(range(0x20)) | {0x7f, ord("%"), ord("\\")}


class ProofError(Exception):
    """The file is not a proof file this verifier can read; the message says where."""


def whole(text, what, low, high):
    if not WHOLE.fullmatch(text) or not low <= int(text) <= high:
        raise ProofError(f"{what} \"{text[:40]}\" 不是 {low} 到 {high} 之间的整数")
    return int(text)


def matching(pattern, what):
    def read(text):
        if not pattern.fullmatch(text):
            raise ProofError(f"{what}: \"{text[:80]}\"")
        return text
    return read


def hex64(what):
    return matching(HEX64, f"{what}应为 64 位小写十六进制数")


def encoded(data):
    return "".join(f"%{b:02x}" if b in ESCAPED else chr(b) for b in data)


def read_text(what):
    """A version-3 free text: decoded, and refused unless written exactly as the program writes it."""
    def read(text):
        data = text.encode("utf-8")
        out, at = bytearray(), 0
        while at < len(data):
            if data[at] == ord("%") and re.fullmatch(rb"[0-9a-f]{2}", data[at + 1:at + 3]):
                out.append(int(data[at + 1:at + 3], 16))
                at += 3
            else:
                out.append(data[at])
                at += 1
        if encoded(out).encode("latin-1") != data:
            raise ProofError(f"{what}的编码不符: \"{text[:80]}\"")
        return bytes(out).decode("utf-8", "replace")
    return read


def read_prizes(text, with_places):
    """[(id, weight, places)] from "id:weight:places,..." or [(id, weight)] from "id:weight,..."."""
    if with_places and text == "":
        return []  # a committed list with nothing to draw
    prizes = []
    for part in text.split(","):
        piece = part.split(":")
        if len(piece) != (3 if with_places else 2):
            raise ProofError(f"奖项 \"{part[:40]}\" 不是 {'编号:权重:名额' if with_places else '编号:权重'}")
        prize = (whole(piece[0], "奖项编号", *PRIZE_ID), whole(piece[1], "权重", *WEIGHT))
        prizes.append(prize + (whole(piece[2], "名额", *PLACES),) if with_places else prize)
    if len({p[0] for p in prizes}) != len(prizes):
        raise ProofError(f"奖项列表 \"{text[:80]}\" 中有重复的编号")
    return prizes


def read_people(text):
    """[(id, weight)] from a round's "id:weight,..." in ascending id order, as the program writes it."""
    people = []
    for part in text.split(","):
        piece = part.split(":")
        if len(piece) != 2 or not all(NUMBER.fullmatch(p) for p in piece):
            raise ProofError(f"抽取名单中的 \"{part[:40]}\" 不是 编号:权重")
        person = (whole(piece[0], "人员编号", *PERSON), whole(piece[1], "权重", *WEIGHT))
        if people and person[0] <= people[-1][0]:
            raise ProofError(f"抽取名单未按编号从小到大排列: \"{part[:40]}\"")
        people.append(person)
    return people


def read_fields(kind, fields, version):
    """A line's values, each checked and converted by the reader for its place."""
    readers = {
        "session": [lambda t: whole(t, "场次", 1, LONGEST)],
        "station": [str], "start": [str], "commitment": [hex64("抽奖承诺")],
        "seed": [lambda t: bytes.fromhex(hex64("种子")(t))], "seed-sha256": [hex64("种子哈希")],
        "prizes": [lambda t: (t, read_prizes(t, True))],
        "audience": [matching(DIGITS, "现场幸运数字应为 1 到 18 位数字")],
        "change": [lambda t: whole(t, "变更前的抽奖次数", 0, LONGEST), str,
                   lambda t: (t, read_prizes(t, True)), hex64("新承诺")],
        "draw": [lambda t: whole(t, "抽奖序号", 1, LONGEST), str,
                 lambda t: (t, read_prizes(t, False)), hex64("数组哈希"),
                 lambda t: whole(t, "抽中位置", 0, LONGEST),
                 lambda t: whole(t, "中奖奖项", -LONGEST - 1, LONGEST)]
                + ([read_text("中奖者编号")] if version == "3" else []),
        "void": [lambda t: whole(t, "作废前的抽奖次数", 1, LONGEST), str,
                 lambda t: whole(t, "作废的抽奖序号", 1, LONGEST), read_text("作废原因")],
        "people": [lambda t: whole(t, "抽取前的抽奖次数", 0, LONGEST), str,
                   lambda t: whole(t, "抽取的奖项", *PRIZE_ID),
                   lambda t: whole(t, "抽取人数", *WANTED),
                   lambda t: (t, read_people(t)), hex64("新承诺")],
        "pick": [lambda t: whole(t, "抽奖序号", 1, LONGEST), str,
                 lambda t: whole(t, "中奖者", *PERSON), read_text("中奖者编号")],
        "end": [str] if version == "1" else
               [str, lambda t: whole(t, "抽奖次数", 0, LONGEST), hex64("哈希链")],
        "broken-off": [lambda t: whole(t, "抽奖次数", 0, LONGEST)],
    }[kind]
    if len(fields) != len(readers):
        raise ProofError(f"\"{kind}\" 一行应有 {len(readers) + 1} 项, 实有 {len(fields) + 1} 项")
    return [read(text) for read, text in zip(readers, fields)]


def read_proof(data):
    """The file's bytes as a proof: `head` maps each header and tail kind to its values,
    `entries` holds (line number, kind, values, line) in file order; ProofError when malformed."""
    try:
        text = data.decode("utf-8-sig")  # a BOM, as some editors save, is dropped
    except UnicodeDecodeError as e:
        raise ProofError(f"不是 UTF-8 文本 (第 {e.start} 字节)") from None
    lines = [(number, line.removesuffix("\r")) for number, line in enumerate(text.split("\n"), 1)]
    lines = [(number, line) for number, line in lines if line and not line.startswith("#")]
    first = lines[0][1].split("\t") if lines else []
    version = first[1] if len(first) == 2 and first[0] == "tamsu-draw-proof" else ""
    if version not in LAYOUT:
        raise ProofError("第一行不是 \"tamsu-draw-proof 1\"、\"2\" 或 \"3\", 不是抽奖校验文件")
    head, entries, tail = LAYOUT[version]
    slots = [(kind,) for kind in head] + [None] + tail
    proof, at = types.SimpleNamespace(version=version, head={}, entries=[]), 0
    for number, line in lines[1:]:
        kind, *fields = line.split("\t")
        if at < len(slots) and slots[at] is None and kind not in entries:
            at += 1  # the entries are over
        if at == len(slots):
            raise ProofError(f"第 {number} 行多余, 或次序不对")
        if slots[at] is not None and kind not in slots[at]:
            raise ProofError(f"第 {number} 行应为 \"{slots[at][0]}\", 实为 \"{kind[:20]}\"")
        try:
            values = read_fields(kind, fields, version)
        except ProofError as e:
            raise ProofError(f"第 {number} 行: {e}") from None
        if slots[at] is None:
            proof.entries.append((number, kind, values, line))
        else:
            proof.head[kind] = values
            at += 1
    missing = [slot[0] for slot in slots[at:] if slot]
    if missing:
        raise ProofError(f"缺少 \"{missing[0]}\" 一行 (文件不完整)")
    return proof


def sha256(*parts):
    return hashlib.sha256(b"".join(p.encode("utf-8") if isinstance(p, str) else p
                                   for p in parts)).digest()


def grouped(digest):
    return " ".join(digest.hex()[i:i + 4] for i in range(0, 16, 4))


def array_hash(prizes):
    """SHA-256 of the array "5|3|3", hashed piece by piece rather than written out whole."""
    digest = hashlib.sha256()
    for i, (pid, weight) in enumerate(prizes):
        digest.update((b"|" if i else b"") + b"|".join([str(pid).encode()] * weight))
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
    for retry in itertools.count():
        data = message if retry == 0 else message + retry.to_bytes(4, "big")
        x = int.from_bytes(hmac.new(seed, data, hashlib.sha256).digest()[:8], "big")
        if x < limit:
            return x % length


def person_picked(seed, counter, people, digest, length, drawn):
    """The round's winner of draw `counter`: attempt a uses SHA-256(hash ‖ a as 4 bytes) after
    the first; the first attempt landing on someone not drawn in the round wins."""
    if all(pid in drawn for pid, _ in people):
        return None
    for attempt in itertools.count():
        hashed = digest if attempt == 0 else sha256(digest, attempt.to_bytes(4, "big"))
        won = prize_at(people, pick(seed, counter, hashed, length))
        if won not in drawn:
            return won


def returned(expected, prize, drawn):
    """The expected list once a void gives `prize` back: one place more, or put back with one
    place before the first prize still expected that followed it in the voided draw's array."""
    if any(p == prize for p, _, _ in expected):
        return [(p, w, n + (p == prize)) for p, w, n in expected]
    ids = [p for p, _ in drawn]
    if prize not in ids:  # a pick of a prize not expected, a failure already: nothing returns
        return expected
    at = ids.index(prize)
    later = [i for i, (p, _, _) in enumerate(expected) if p in ids[at + 1:]]
    spot = min(later, key=lambda i: ids.index(expected[i][0])) if later else len(expected)
    return expected[:spot] + [(prize, drawn[at][1], 1)] + expected[spot:]


def check(proof, out=print):
    """Redoes the session, telling `out` a line each; 0 passed, 1 failed, 3 passed but flagged."""
    head, version, seed = proof.head, proof.version, proof.head["seed"][0]
    failures, flags = [], []

    def verdict(ok, line, why):
        out(line, "相符" if ok else "不符! " + why)
        if not ok:
            failures.append(why)

    seed_hash = head["seed-sha256"][0]
    seed_ok = hashlib.sha256(seed).hexdigest() == seed_hash
    opening = f"第 {head['session'][0]} 场抽奖 (版本 {version}"
    if version == "1":
        verdict(seed_ok, opening + ", 奖项没有预先承诺): 种子哈希 " + seed_hash[:16],
                "种子与其哈希不符")
    else:
        committed_text, expected = head["prizes"][0]
        chain = previous = sha256("tamsu-draw-commit\n", seed_hash, "\n", committed_text)
        good = chain.hex() == head["commitment"][0]
        verdict(seed_ok and good, f"{opening}): 种子哈希 {seed_hash[:16]}, 抽奖承诺 {grouped(chain)}",
                "抽奖承诺与种子哈希和奖项不符" if seed_ok else "种子与其哈希不符")
        audiences = [e for e in proof.entries if e[1] == "audience"]
        if audiences:
            digits = audiences[0][2][0]
            verdict(len(audiences) == 1 and proof.entries[0][1] == "audience",
                    f"现场幸运数字 {digits} 与种子合成本场的抽奖种子",
                    "现场幸运数字只能在第一次抽奖和奖项变更之前输入一次")
            seed = hmac.new(seed, digits.encode("utf-8"), hashlib.sha256).digest()
    draws, hashes, drawn, voided, rounds = 0, {}, {}, set(), [None]

    def round_over():
        """Lists the running people round, if it picked anyone."""
        done, rounds[0] = rounds[0], None
        if done and done.picks:
            span = str(done.first) if done.first == done.last else f"{done.first}–{done.last}"
            out(f"第 {span} 次抽奖: 抽取人员 奖项 {done.prize} × {done.picks}")

    for _, kind, values, line in proof.entries:
        if version != "1":
            chain = sha256(chain, line)
        if kind in ("people", "draw"):
            round_over()
        if kind == "people":
            after, time, prize, wanted, (text, people), logged = values
            made = sha256("tamsu-draw-people\n", previous.hex(), "\n", str(after), "\n", str(prize),
                          "\n", text)
            verdict(made.hex() == logged and after == draws,
                    f"第 {after} 次抽奖后 {time} 抽取人员: 奖项 {prize} × {wanted}, 名单 {len(people)} 人,"
                    f" 新承诺 {grouped(made)}",
                    f"抽取人员的承诺或位置不符 (文件记录 {logged[:16]}, 第 {after} 次后)")
            previous = bytes.fromhex(logged)
            rounds[0] = types.SimpleNamespace(
                prize=prize, people=people, digest=sha256("tamsu-people\n", text),
                length=sum(w for _, w in people), drawn=[], first=0, last=0, picks=0)
        if kind == "pick":
            counter, time, person, code = values
            if counter != draws + 1:
                verdict(False, f"第 {counter} 次抽奖", f"序号不连续, 应为第 {draws + 1} 次")
            draws = counter
            run = rounds[0]
            if run is None:
                verdict(False, f"第 {counter} 次抽取人员", "之前没有开启本轮的记录")
                continue
            run.first, run.last, run.picks = run.first or counter, counter, run.picks + 1
            won = person_picked(seed, counter, run.people, run.digest, run.length, run.drawn)
            why = [] if won == person else [f"文件记录中奖者 {person}, 应为 {won}"]
            if not any(p == run.prize for p, _, _ in expected):
                why.append("与承诺的奖项不符")
            out(f"第 {counter} 次抽取人员 {time}: 中奖者 {won} ({code})",
                "不符! " + "; ".join(why) if why else "通过")
            failures += why
            run.drawn.append(person)
            # A void puts the prize back where the list before this pick had it.
            drawn[counter] = (run.prize, [(p, w) for p, w, _ in expected])
            expected = [(p, w, n - (p == run.prize)) for p, w, n in expected
                        if p != run.prize or n > 1]
        if kind == "void":
            after, time, counter, reason = values
            ok = after == draws and counter == draws and counter not in voided and counter in drawn
            verdict(ok, f"第 {counter} 次抽奖作废 {time}: {reason}",
                    f"作废记录不符 (只能作废最近一次抽奖, 且只能一次; 第 {after} 次后)")
            if ok:  # the voided draw's prize is expected again, where that draw had it
                voided.add(counter)
                expected = returned(expected, *drawn[counter])
        if kind == "change":
            after, time, (text, expected), logged = values
            made = sha256("tamsu-draw-change\n", previous.hex(), "\n", str(after), "\n", text)
            verdict(made.hex() == logged and after == draws,
                    f"第 {after} 次抽奖后 {time} 奖项变更为 \"{text}\", 新承诺 {grouped(made)}",
                    f"奖项变更的承诺或位置不符 (文件记录 {logged[:16]}, 第 {after} 次后)")
            previous = bytes.fromhex(logged)
        if kind != "draw":
            continue
        counter, time, (text, prizes), logged_hash, index, prize = values[:6]
        drawn[counter] = (prize, prizes)
        if counter != draws + 1:
            verdict(False, f"第 {counter} 次抽奖", f"序号不连续, 应为第 {draws + 1} 次")
        draws = counter
        if text not in hashes:
            hashes[text] = array_hash(prizes)
        digest, length = hashes[text], sum(weight for _, weight in prizes)
        at = pick(seed, counter, digest, length)
        won = prize_at(prizes, at)
        why = [] if digest.hex() == logged_hash and (at, won) == (index, prize) else [
            f"文件记录位置 {index}, 奖项 {prize}"]
        if version != "1" and text != ",".join(f"{p}:{w}" for p, w, _ in expected):
            why.append("与承诺的奖项不符")
        holder = f", 中奖者 {values[6]}" if version == "3" and values[6] else ""
        out(f"第 {counter} 次抽奖 {time}: 位置 {at}/{length}, 奖项 {won}{holder}",
            "不符! " + "; ".join(why) if why else "通过")
        failures += why
        if version != "1":  # the expected list loses a place of the prize drawn
            expected = [(p, w, n - (p == prize)) for p, w, n in expected if p != prize or n > 1]
    round_over()
    count = sum(1 for e in proof.entries if e[1] in ("draw", "pick"))
    if version == "1":
        if not head["end"][0]:
            flags.append("本场没有正常结束(程序可能被中断)")
    elif "broken-off" in head:
        if head["broken-off"][0] != count:
            verdict(False, "中断记录", f"记为 {head['broken-off'][0]} 次抽奖, 文件中有 {count} 次")
        flags.append("本场中断, 没有正常结束(种子由同一用户事后公开)")
    else:
        if head["end"][1] != count:
            verdict(False, "结束记录", f"记为 {head['end'][1]} 次抽奖, 文件中有 {count} 次")
        if head["end"][2] != chain.hex():
            verdict(False, "哈希链", "与结束记录不符: 记录被增删、调换或改动")
    if count == 0:
        flags.append("开场后未抽奖即退出(可能是重新开场)")
    for flag in flags:
        out("注意: " + flag)
    if failures:
        out(f"发现 {len(failures)} 处不符")
        return 1
    out(f"全部验证通过 ({count} 次抽奖)" if not flags else "验证通过, 但需注意上面的提示")
    return 3 if flags else 0


def check_ids(ids, out=print):
    """Sessions from several files: each once, none missing between the first and the last."""
    ids = sorted(ids)
    for session, following in zip(ids, ids[1:]):
        if following == session:
            out(f"第 {session} 场出现在多个文件中")
        elif following > session + 1:
            last = "" if following == session + 2 else f" 至 {following - 1}"
            out(f"缺少第 {session + 1}{last} 场")
    return all(following == session + 1 for session, following in zip(ids, ids[1:]))


def say(*parts, file=None):
    """print, with a file's control characters shown as "?" rather than sent to the console."""
    print(CONTROL.sub("?", " ".join(map(str, parts))), file=file)


def main(paths):
    # A console that cannot show a character gets an escape rather than a crash.
    sys.stdout.reconfigure(errors="backslashreplace")
    sys.stderr.reconfigure(errors="backslashreplace")
    codes, ids = [], []
    for path in paths:
        if len(paths) > 1:
            say(f"== {path}")
        try:
            with open(path, "rb") as f:
                proof = read_proof(f.read())
        except (OSError, ProofError) as e:
            why = f"无法读取: {e.strerror}" if isinstance(e, OSError) else f"不是可读的抽奖校验文件: {e}"
            say(path, why, file=sys.stderr)
            codes.append(2)
            continue
        codes.append(check(proof, say))
        ids.append(proof.head["session"][0])
    if len(paths) > 1 and not check_ids(ids, say):
        codes.append(1)
    return max(codes, key=[0, 3, 1, 2].index)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__.rstrip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
