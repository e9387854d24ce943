#!/usr/bin/python3
"""A reviewer's look at the letters' sounds the build made (snd_letter_sound_*):

  tools/sounds/listen.py --assets build-test/assets --out letter-sounds.png

For each letter it prints the recording's length, loudness and peak; a
vowel's first two formants, beside the averages of women's vowels; how
much of it is voiced, and how long the voiced stretch at its end is (a stop
clipped without an "uh" ends unvoiced, or after at most the few tens of ms
of vowel its recipe keeps); and what an independent recogniser hears in it
(CMU PocketSphinx in phoneme mode, with its US English phone model:
Debian's pocketsphinx and pocketsphinx-en-us). It draws every recording's
spectrogram on one sheet. A recogniser trained on running speech hears lone
consonants poorly; read its phones as a hint, next to the figures and the
pictures, not as a verdict.
"""
import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from sounds import levels  # noqa: E402

MODEL = Path("/usr/share/pocketsphinx/model/en-us")
RATE = 44100
# The short vowels' first two formants, Hz: the averages of women's vowels
# in Peterson and Barney's measurements (1952), the voice being a woman's.
VOWELS = {"a": (860, 2050), "e": (610, 2330), "i": (430, 2480), "o": (850, 1220), "u": (760, 1400)}
# The phones each letter's sound is, in the recogniser's phone names.
EXPECTED = {
    "a": "AE", "b": "B", "c": "K", "d": "D", "e": "EH", "f": "F", "g": "G", "h": "HH", "i": "IH",
    "j": "JH", "k": "K", "l": "L", "m": "M", "n": "N", "o": "AA", "p": "P", "q": "K W", "r": "R",
    "s": "S", "t": "T", "u": "AH", "v": "V", "w": "W", "x": "K S", "y": "Y", "z": "Z",
}


def recognise(path, tmp):
    """The phones PocketSphinx hears, or None without it."""
    if not shutil.which("pocketsphinx_continuous") or not (MODEL / "en-us-phone.lm.bin").exists():
        return None
    wav = Path(tmp) / (path.stem + ".16k.wav")
    # The recogniser wants 16 kHz and some quiet around the speech; repeatable dither keeps it off
    # digital silence.
    subprocess.run(["sox", "-R", str(path), "-r", "16000", "-c", "1", "-b", "16", str(wav), "pad", "0.3", "0.3",
                    "dither", "-s"], check=True, capture_output=True)
    r = subprocess.run(["pocketsphinx_continuous", "-infile", str(wav), "-hmm", str(MODEL / "en-us"),
                        "-allphone", str(MODEL / "en-us-phone.lm.bin"), "-beam", "1e-20", "-pbeam", "1e-20",
                        "-lw", "2.0", "-logfn", "/dev/null"], capture_output=True, text=True)
    return " ".join(p for p in r.stdout.split() if p != "SIL")


def formants(samples, rate):
    """The first two formants of a vowel, Hz, from its middle half: the
    resonances of a 12-pole linear prediction at a quarter of the rate,
    narrower than 400 Hz and above 300 Hz (below lie the voice's own pitch
    and its glottal tilt)."""
    x = samples[len(samples) // 4:3 * len(samples) // 4]
    x = np.convolve(x, np.ones(4) / 4, "same")[::4]
    fs = rate / 4
    x = np.append(x[0], x[1:] - 0.63 * x[:-1]) * np.hamming(len(x))
    order = 12
    r = np.correlate(x, x, "full")[len(x) - 1:len(x) + order]
    a = np.zeros(order + 1)
    a[0], e = 1.0, r[0]
    for i in range(1, order + 1):  # Levinson-Durbin
        k = -(r[i] + np.dot(a[1:i], r[i - 1:0:-1])) / e
        a[1:i] = a[1:i] + k * a[i - 1:0:-1]
        a[i] = k
        e *= 1 - k * k
    found = sorted((np.angle(z) * fs / (2 * np.pi), -fs / np.pi * np.log(abs(z)))
                   for z in np.roots(a) if np.imag(z) > 0)
    return [round(f) for f, bandwidth in found if f > 300 and bandwidth < 400][:2]


def voicing(samples, rate):
    """(voiced seconds, seconds of the voiced stretch at the end), from 20 ms frames."""
    frame, hop = int(0.02 * rate), int(0.005 * rate)
    peak = np.max(np.abs(samples))
    voiced = []
    for start in range(0, len(samples) - frame, hop):
        x = samples[start:start + frame]
        if np.max(np.abs(x)) < peak * 0.03:
            voiced.append(None)  # quiet: neither
            continue
        x = x - x.mean()
        ac = np.correlate(x, x, "full")[frame - 1:]
        lo, hi = int(rate / 400), int(rate / 75)
        voiced.append(ac[0] > 0 and np.max(ac[lo:hi]) / ac[0] > 0.5)
    while voiced and voiced[-1] is None:
        voiced.pop()
    tail = 0
    for v in reversed(voiced):
        if not v:
            break
        tail += 1
    return sum(1 for v in voiced if v) * hop / rate, tail * hop / rate


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", required=True, help="the assets folder the build made")
    ap.add_argument("--out", help="the spectrogram sheet to write (PNG)")
    args = ap.parse_args()
    sounds = Path(args.assets) / "sounds"
    pictures = []
    with tempfile.TemporaryDirectory() as tmp:
        print(f"{'':3}{'length':>8}{'LUFS':>7}{'peak':>7}{'voiced':>8}{'tail':>6}  heard (expected)")
        for letter, expected in EXPECTED.items():
            ogg = sounds / f"snd_letter_sound_{letter}.ogg"
            if not ogg.exists():
                print(f"{letter}: missing {ogg}")
                continue
            samples = levels.decode(ogg, RATE)
            wav = Path(tmp) / f"{letter}.wav"
            levels.write_wav(wav, samples, RATE)
            voiced, tail = voicing(samples, RATE)
            heard = recognise(wav, tmp)
            heard = "(no recogniser)" if heard is None else heard or "-"
            mark = "" if heard is None else (" *" if expected in heard else "")
            vowel = ""
            if letter in VOWELS:
                vowel = "  formants {} Hz (women's average {}/{})".format(
                    "/".join(map(str, formants(samples, RATE))), *VOWELS[letter])
            print(f"{letter:3}{len(samples) / RATE:7.3f}s{levels.loudness(samples, RATE):7.1f}"
                  f"{20 * np.log10(np.max(np.abs(samples))):7.1f}{voiced * 1000:6.0f}ms{tail * 1000:4.0f}ms"
                  f"  {heard} ({expected}){mark}{vowel}")
            if args.out:
                png = Path(tmp) / f"{letter}.png"
                subprocess.run(["sox", str(wav), "-n", "rate", "22050", "spectrogram", "-x", "300", "-y", "160",
                                "-z", "70", "-t", letter, "-c", "", "-o", str(png)], check=True, capture_output=True)
                pictures.append(png)
        if args.out and pictures:
            from PIL import Image
            images = [Image.open(p) for p in pictures]
            w, h = images[0].size
            cols = 6
            sheet = Image.new("RGB", (w * cols, h * ((len(images) + cols - 1) // cols)), "white")
            for i, im in enumerate(images):
                sheet.paste(im, ((i % cols) * w, (i // cols) * h))
            sheet.save(args.out)
            print(f"spectrograms: {args.out}")


if __name__ == "__main__":
    main()
