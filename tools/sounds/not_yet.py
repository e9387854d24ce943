"""snd_not_yet, what the judge says to a writing that is not the glyph yet:
two soft, round notes that rise a third (a questioning "hm-hm?", not a
buzzer), each swelling in over 15 ms and dying away, well below the cheer.
"""
import subprocess
import tempfile
from pathlib import Path

RATE = ["-r", "44100", "-c", "1", "-b", "16"]


def sox(*args):
    subprocess.run(["sox", *args], check=True, capture_output=True)


def note(path, freq, length):
    # A sine with a little of its octave: warm, with no edge to it.
    sox("-n", *RATE, str(path), "synth", str(length), "sine", str(freq), "sine", str(2 * freq),
        "remix", "1v0.85,2v0.15", "fade", "h", "0.015", str(length), str(length - 0.03))


def make(path):
    with tempfile.TemporaryDirectory() as tmp:
        t = Path(tmp)
        note(t / "low.wav", 392.0, 0.2)     # G4
        note(t / "high.wav", 493.9, 0.26)   # B4
        sox("-n", *RATE, str(t / "gap.wav"), "trim", "0", "0.04")
        sox(str(t / "low.wav"), str(t / "gap.wav"), str(t / "high.wav"), str(t / "both.wav"))
        # Low-passed and brought to a peak of -12 dBFS: a gentle sound.
        sox(str(t / "both.wav"), path, "lowpass", "2500", "gain", "-n", "-12")
