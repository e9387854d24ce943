"""sound1, the confetti pop: a cork-like thump under a short crackle of paper."""
import subprocess
import tempfile
from pathlib import Path

RATE = ["-r", "44100", "-c", "1", "-b", "16"]


def sox(*args):
    subprocess.run(["sox", *args], check=True, capture_output=True)


def make(path):
    with tempfile.TemporaryDirectory() as tmp:
        t = Path(tmp)
        # the pop: a falling sine with a very fast attack
        sox("-n", *RATE, str(t / "thump.wav"), "synth", "0.16", "sine", "520-90",
            "fade", "q", "0.001", "0.16", "0.12", "gain", "-2")
        # the burst of air: band-passed noise, quick decay
        sox("-n", *RATE, str(t / "air.wav"), "synth", "0.09", "pinknoise", "sinc", "700-5000",
            "fade", "q", "0.001", "0.09", "0.08", "gain", "-6")
        # the paper: sparse high crackle trailing off
        sox("-n", *RATE, str(t / "paper.wav"), "synth", "0.32", "whitenoise", "sinc", "3000-9000",
            "tremolo", "37", "90", "fade", "q", "0.01", "0.32", "0.3", "gain", "-32")
        sox("-m", str(t / "thump.wav"), str(t / "air.wav"), str(t / "paper.wav"), str(t / "mix.wav"),
            "gain", "-n", "-1")
        sox(str(t / "mix.wav"), path)
