"""Makes the recordings from the sound tables assets/sounds/*.tsv and the
words of the content manifest (assets/data/content.json, each word's "say").

One sound a line, tab or spaces between the name and its recipe; `#` starts a
comment:

  snd_number_7   say seven              spoken by Festival with the HTS voice,
                                        trimmed, faded and brought to one
                                        loudness (levels.py)
  snd_button     sox synth 0.05 sine 900 fade 0 0.05 0.04 vol 0.5
                                        `sox -n OUT.wav` followed by the words
  snd_yeah       py cheer               the function make(path) of tools/sounds/cheer.py,
                                        which writes a WAV file
  snd_letter_sound_m  cut hum m rate 0.3
                                        the phones cut out of a word the voice
                                        says (tools/sounds/phones.py), then
                                        levelled as a spoken recording

Every sound is written as Ogg Vorbis, sounds/NAME.ogg. A sound is made again
only when its recipe (or the tool that makes it) changed. Every spoken
recording is checked after encoding, decoded by sox: its loudness, its peak
and its first milliseconds; one out of bounds stops the build.
"""
import hashlib
import importlib.util
import shlex
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

try:
    from sounds import levels, phones
except ImportError:  # run from tools/sounds itself
    import levels
    import phones

VOICE = "(voice_cmu_us_slt_arctic_hts)"
RATE = 44100
SPOKEN = ("say", "cut")  # the kinds whose recordings are the voice's


def manifest_recordings(sounds):
    """The words' recordings, from the content manifest: each word's sound, its "say" spoken."""
    from content import MANIFEST, SECTIONS
    for item in SECTIONS["words"].items:
        where = f"{MANIFEST}: {item.where}"
        if item.sound in sounds:
            raise ValueError(f"{where}: sound {item.sound} is listed twice (also {sounds[item.sound][2]})")
        sounds[item.sound] = ("say", item.get("say"), where)
    return sounds


def parse_tables(paths):
    sounds = {}
    for path in paths:
        for number, raw in enumerate(path.read_text().splitlines(), 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 2)
            if len(parts) < 3 or parts[1] not in ("say", "sox", "py", "cut"):
                raise ValueError(f"{path}:{number}: expected NAME say|sox|py|cut ARGS")
            name, kind, rest = parts
            if not name.replace("_", "").isalnum() or name != name.lower():
                raise ValueError(f"{path}:{number}: '{name}' is not a sound name (lower case, digits, _)")
            if name in sounds:
                raise ValueError(f"{path}:{number}: sound {name} is listed twice")
            sounds[name] = (kind, rest, f"{path}:{number}")
    return sounds


def run(cmd, where):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise ValueError(f"{where}: {' '.join(cmd)} failed: {r.stderr.strip()}")


def make_one(name, kind, rest, where, out_dir: Path, tools: Path):
    with tempfile.TemporaryDirectory() as tmp:
        raw = Path(tmp) / "raw.wav"
        wav = Path(tmp) / "out.wav"
        if kind == "say":
            text = Path(tmp) / "text.txt"
            text.write_text(rest + "\n")
            run(["text2wave", "-eval", VOICE, "-o", str(raw), str(text)], where)
            resampled = Path(tmp) / "resampled.wav"
            run(["sox", str(raw), "-r", str(RATE), "-c", "1", "-b", "16", str(resampled)], where)
            levels.voice(resampled, wav, RATE, where)
        elif kind == "cut":
            phones.make(rest, wav, RATE, where)
        elif kind == "sox":
            run(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(wav)] + shlex.split(rest), where)
        else:
            module = tools / "sounds" / f"{rest.strip()}.py"
            spec = importlib.util.spec_from_file_location(f"sound_{rest.strip()}", module)
            mod = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(mod)
            mod.make(str(raw))
            run(["sox", str(raw), "-r", str(RATE), "-c", "1", "-b", "16", str(wav)], where)
        ogg = out_dir / f"{name}.ogg"
        tmp_ogg = Path(tmp) / "out.ogg"
        run(["oggenc", "-Q", "-q", "4", "-o", str(tmp_ogg), str(wav)], where)
        tmp_ogg.replace(ogg)


def write_manifest(sounds, path: Path):
    """sounds.txt: every sound the tables name, one a line; the app checks
    its recordings against it at start-up."""
    text = "# every sound of the app; its recording is sounds/NAME.ogg\n" + "".join(f"{n}\n" for n in sorted(sounds))
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def write_voices(sounds, path: Path):
    """sounds/voices.txt: the spoken sounds; the app's mixer ducks the others under them."""
    text = "# the spoken recordings: other sounds are ducked while one plays\n" + "".join(
        f"{n}\n" for n in sorted(n for n, (kind, _, _) in sounds.items() if kind in SPOKEN))
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def build_sounds(tables, out_dir: Path, jobs: int, tools: Path):
    out_dir.mkdir(parents=True, exist_ok=True)
    sounds = manifest_recordings(parse_tables(tables))
    write_manifest(sounds, out_dir.parent / "sounds.txt")
    write_voices(sounds, out_dir / "voices.txt")
    todo = []
    for name, (kind, rest, where) in sounds.items():
        key = f"{kind} {rest}"
        if kind in SPOKEN:
            key += (tools / "sounds" / "levels.py").read_text()
        if kind == "cut":
            key += (tools / "sounds" / "phones.py").read_text()
        if kind == "py":
            key += (tools / "sounds" / f"{rest.strip()}.py").read_text()
        digest = hashlib.sha1(key.encode()).hexdigest()
        stamp = out_dir / f"{name}.recipe"
        if (out_dir / f"{name}.ogg").exists() and stamp.exists() and stamp.read_text() == digest:
            continue
        todo.append((name, kind, rest, where, stamp, digest))
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = [pool.submit(make_one, n, k, r, w, out_dir, tools) for n, k, r, w, _, _ in todo]
        for f in futures:
            f.result()
    for _, _, _, _, stamp, digest in todo:
        stamp.write_text(digest)
    check_voices(sorted(n for n, (kind, _, _) in sounds.items() if kind in SPOKEN), out_dir, jobs)
    for stale in out_dir.glob("*.ogg"):
        if stale.stem not in sounds:
            stale.unlink()
            (out_dir / f"{stale.stem}.recipe").unlink(missing_ok=True)


def check_voices(names, out_dir: Path, jobs: int):
    """Stops the build when a finished voice recording's levels are out of bounds."""
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        faults = list(pool.map(lambda n: levels.check_voice(out_dir / f"{n}.ogg", RATE), names))
    bad = [f"{out_dir / n}.ogg: {fault}" for n, fault in zip(names, faults) if fault]
    if bad:
        raise ValueError("recordings out of level:\n  " + "\n  ".join(bad))
