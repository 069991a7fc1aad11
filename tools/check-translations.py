#!/usr/bin/env python3
"""Fails when a text of the program has no finished English translation.

Runs lupdate over the sources into a copy of the committed translation file, so that texts
added since it was last updated show up as unfinished, and lists every unfinished one.
Usage: check-translations.py LUPDATE TS_FILE SOURCE_DIR
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def unfinished(ts_file):
    missing = []
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            numerus = translation is not None and translation.find("numerusform") is not None
            text = "" if translation is None else (translation.text or "")
            if kind in ("unfinished", "vanished", "obsolete") or (not numerus and not text.strip()):
                missing.append(f"{name}: {message.findtext('source', '')}")
    return missing


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    lupdate, ts_file, sources = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder) / Path(ts_file).name
        shutil.copyfile(ts_file, copy)
        run = subprocess.run([lupdate, "-silent", sources, "-source-language", "zh_CN",
                              "-target-language", "en", "-locations", "none", "-no-obsolete",
                              "-ts", str(copy)], capture_output=True, text=True)
        if run.returncode != 0:
            print(f"lupdate failed: {run.stderr.strip()}", file=sys.stderr)
            return 2
        missing = unfinished(copy)
    for text in missing:
        print(f"no English: {text}")
    if missing:
        print(f"{len(missing)} texts lack a finished English translation in {ts_file}.")
        return 1
    print("every text has a finished English translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
