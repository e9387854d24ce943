#!/usr/bin/env python3
"""Checks the packages' copyright file against the recordings they ship.

Every licence a Files paragraph names has its text (a standalone License
paragraph that is not empty); every recording that Festival's voice says is
under the voice's licence, with that licence's notice and conditions; every
sound effect the build synthesises without the voice is the developers' own,
under the program's licence only.

  copyright_check.py COPYRIGHT ROOT SOURCE_DIR

ROOT is the unpacked packages' root (holding usr/), SOURCE_DIR the source
tree, whose sound tables and manifest say how each recording is made.
"""
import fnmatch
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree

VOICE_LICENCE = "EST-2003"
OWN_LICENCE = "Expat"
# What the voice's licence asks to be kept with the recordings.
VOICE_TERMS = [
    "Copyright (c) 2003 Carnegie Mellon University",
    "The code must retain the above copyright notice",
    "Any modifications must be clearly marked as such.",
    "Original authors' names are not deleted.",
    "THE AUTHORS OF THIS WORK DISCLAIM ALL WARRANTIES",
]


def paragraphs(text):
    """The file's paragraphs, each a dict of field to value (continuation
    lines joined with newlines, a lone '.' an empty line)."""
    out = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                body = line.strip()
                fields[name] += "\n" + ("" if body == "." else body)
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        out.append(fields)
    return out


def licence_names(value):
    first = value.split("\n", 1)[0]
    return [n.strip() for n in re.split(r"\band\b|\bor\b", first) if n.strip()]


def recordings_made_with_voice(source):
    """Sound name -> True when Festival's voice is in it, from the recipes
    the build makes the recordings from (tools/sounds/make.py)."""
    sys.path.insert(0, str(source / "tools"))
    from sounds import make
    made = {}
    tables = sorted((source / "assets" / "sounds").glob("*.tsv"))
    for name, (kind, rest, _) in make.manifest_recordings(make.parse_tables(tables)).items():
        if kind == "py":
            made[name] = "text2wave" in (source / "tools" / "sounds" / f"{rest.strip()}.py").read_text()
        else:
            made[name] = kind in make.SPOKEN
    return made


def main():
    copyright, root, source = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    faults = []
    paras = paragraphs(copyright.read_text())
    texts = {}
    for p in paras:
        if "License" in p and "Files" not in p:
            name, _, text = p["License"].partition("\n")
            texts[name.strip()] = text.strip()
    files = [p for p in paras if "Files" in p]
    for p in files:
        inline = "\n" in p["License"]
        for name in licence_names(p["License"]):
            if not inline and not texts.get(name):
                faults.append(f"licence {name} (of Files: {p['Files'].split()[0]}) has no text")
    voice_text = texts.get(VOICE_LICENCE, "")
    for term in VOICE_TERMS:
        if term not in voice_text:
            faults.append(f"the {VOICE_LICENCE} licence lacks '{term}'")

    def licence_of(path):
        found = None
        for p in files:  # the last paragraph that matches wins
            if any(fnmatch.fnmatchcase(path, pattern) for pattern in p["Files"].split()):
                found = p
        return licence_names(found["License"]) if found else []

    made = recordings_made_with_voice(source)
    sounds = sorted((root / "usr/share/tracespell/assets/sounds").glob("*.ogg"))
    if not sounds:
        faults.append(f"no recordings under {root}/usr/share/tracespell/assets/sounds")
    for sound in sounds:
        name = sound.stem
        rel = str(sound.relative_to(root))
        licences = licence_of(rel)
        if name not in made:
            faults.append(f"{rel}: no recipe of the build makes it")
        elif made[name] and VOICE_LICENCE not in licences:
            faults.append(f"{rel} is said by the voice but licensed {' and '.join(licences) or 'nowhere'}")
        elif not made[name] and licences != [OWN_LICENCE]:
            faults.append(f"{rel} is synthesised by the build but licensed {' and '.join(licences) or 'nowhere'}")
    for fault in faults:
        print(f"copyright_check: {copyright}: {fault}", file=sys.stderr)
    if not faults:
        print(f"copyright_check: {copyright}: {len(sounds)} recordings licensed as they are made")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
