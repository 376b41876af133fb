#!/usr/bin/env python3
"""Fails when the sources hold a text that the Chinese table lacks or leaves unfinished.

Refreshes a copy of the committed table from the sources with scripts/lupdate.sh (the same run as
scripts/update-translations.sh) and names every text that comes out unfinished or that the
committed table did not have, so that a new text cannot ship in English.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parents[3]
committed = root / "cli" / "translations" / "colvane_zh_CN.ts"


def entries(table):
    """(context, source, comment) -> the translation element's type, for live entries."""
    found = {}
    for context in ET.parse(table).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            kind = message.find("translation").get("type", "")
            if kind in ("vanished", "obsolete"):
                continue
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = kind
    return found


with tempfile.TemporaryDirectory() as scratch:
    copy = pathlib.Path(scratch) / committed.name
    shutil.copy(committed, copy)
    run = subprocess.run([str(root / "scripts" / "lupdate.sh"), str(copy)], capture_output=True,
                         text=True)
    if run.returncode != 0:
        sys.exit(f"lupdate failed:\n{run.stdout}{run.stderr}")
    refreshed = entries(copy)

before = entries(committed)
problems = []
for (context, source, comment), kind in refreshed.items():
    where = f"{context}: {source!r}" + (f" ({comment})" if comment else "")
    if (context, source, comment) not in before:
        problems.append(f"not in the table: {where}")
    elif kind == "unfinished":
        problems.append(f"untranslated: {where}")
if problems:
    print("cli/translations/colvane_zh_CN.ts is behind the sources; run scripts/update-translations.sh"
          " and translate:")
    print("\n".join(problems))
    sys.exit(1)
print(f"{len(refreshed)} texts, all translated")
