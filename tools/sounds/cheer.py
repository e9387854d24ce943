"""snd_yeah, the cheer of the celebration: a little crowd of children calling
"yay!" and "hooray!" (Festival's voice raised in pitch and sped up, one take
per child, each at its own pitch, speed and moment) over a patter of claps."""
import random
import subprocess
import tempfile
from pathlib import Path

VOICE = "(voice_cmu_us_slt_arctic_hts)"
RATE = ["-r", "44100", "-c", "1", "-b", "16"]
TRIM = ["silence", "1", "0.005", "0.5%", "reverse", "silence", "1", "0.005", "0.5%", "reverse"]
LENGTH = 2.2  # seconds

# word, pitch shift in cents, speed, start in seconds, gain in dB
CHILDREN = [
    ("yay!", 700, 0.75, 0.00, 0),
    ("yay!", 950, 0.85, 0.05, -2),
    ("hooray!", 600, 1.00, 0.12, -1),
    ("yay!", 1100, 0.70, 0.20, -3),
    ("yippee!", 800, 0.95, 0.30, -3),
    ("hooray!", 850, 0.90, 0.45, -4),
    ("yay!", 650, 0.80, 0.60, -3),
    ("woo hoo!", 900, 1.00, 0.75, -5),
    ("yay!", 1000, 0.90, 0.95, -6),
]


def run(*cmd):
    subprocess.run(list(cmd), check=True, capture_output=True)


def make(path):
    rng = random.Random(7)  # the same cheer on every build
    with tempfile.TemporaryDirectory() as tmp:
        t = Path(tmp)
        takes = {}
        for word, *_ in CHILDREN:
            if word in takes:
                continue
            text = t / f"w{len(takes)}.txt"
            text.write_text(word + "\n")
            raw = t / f"w{len(takes)}.wav"
            run("text2wave", "-eval", VOICE, "-o", str(raw), str(text))
            takes[word] = raw
        layers = []
        for i, (word, cents, speed, start, gain) in enumerate(CHILDREN):
            out = t / f"child{i}.wav"
            run("sox", str(takes[word]), *RATE, str(out), *TRIM, "pitch", str(cents), "tempo", "-s", f"{speed}",
                "gain", "-n", f"{gain - 3}", "pad", f"{start}", "0", "trim", "0", f"{LENGTH}")
            layers.append(out)
        claps = []
        for i in range(17):
            out = t / f"clap{i}.wav"
            start = 0.05 + i * 0.11 + rng.uniform(-0.03, 0.03)
            low = rng.randint(800, 1400)
            run("sox", "-n", *RATE, str(out), "synth", "0.05", "whitenoise", "sinc", f"{low}-{low + 3000}",
                "fade", "q", "0.001", "0.05", "0.045", "gain", f"{-14 - rng.uniform(0, 6):.1f}",
                "pad", f"{start:.3f}", "0", "trim", "0", f"{LENGTH}")
            claps.append(out)
        clap_mix = t / "claps.wav"
        run("sox", "-m", *map(str, claps), str(clap_mix))
        crowd = t / "crowd.wav"
        run("sox", "-m", *map(str, layers), str(crowd))
        run("sox", "-m", "-v", "1", str(crowd), "-v", "0.8", str(clap_mix), *RATE, str(path),
            "reverb", "25", "50", "60", "fade", "q", "0.01", f"{LENGTH}", "0.4", "gain", "-n", "-1")
