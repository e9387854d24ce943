"""Single speech sounds cut out of words that Festival's HTS voice says.

A letter's sound (the /k/ of c, the short /a/ of apple) is not something the
voice says on its own: asked for "c" it says the letter's name. So the sound
is taken from a carrier word instead. Festival synthesises the word, its
Segment relation gives every phone's end time (the HTS engine's own state
durations, exact to its 5 ms frames), and the phones asked for are cut out of
the waveform. The recipe of a table line:

  cut CARRIER PHONES [into SECONDS] [rate R] [gain DB]

  CARRIER   the word said, or /ph ph/: a made-up word of those phones, one
            stressed syllable (a lone vowel said so has no glides from
            neighbours; check its formants, as the voice says some lone
            vowels more open than in a word)
  PHONES    the phones kept, joined by +, e.g. k+w; the first run of them in
            the carrier is taken
  into      keeps that much of the following phone, faded out over its
            whole length: a voiced stop (b, d, g) or a glide (w, y) is
            heard only as it moves into a vowel, so it keeps the start of
            one, as short as still lets it be heard
  rate      the voice's speaking rate (HTS -r): below 1 the carrier is said
            slower, so a continuant (m, s, f) is held longer, with the
            voice's own timing rather than a stretch of the recording
  gain      raises (or lowers) the cut by that many dB before it is joined
            to the next (see "then")

Cuts joined by "then" follow one another: a cluster the voice says too
weakly in a word (the /k/ of its /kw/, as in "quick", is some 30 dB below
the /w/) is made of its sounds cut where each is strong, each at the level
it should have beside the other:

  cut cup k gain 12 then won w into 0.04

The cut is then trimmed, faded and brought to the voices' loudness by
levels.voice like every spoken recording.
"""
import subprocess
import tempfile
from pathlib import Path

import numpy as np

try:
    from sounds import levels
except ImportError:  # run from tools/sounds itself
    import levels

VOICE = "(voice_cmu_us_slt_arctic_hts)"
# The fades of the cut's ends (of its end when nothing of the next phone is
# kept): a cut falls at a phone boundary, where the waveform is rarely at
# rest. A continuant cut out of a word starts at full strength; its rise
# over START_FADE_S is heard as a soft onset, not as a click.
START_FADE_S = 0.040
EDGE_FADE_S = 0.010
# A stop's closure, the near-silence before its burst, is left out of a cut
# that starts with a stop, so the burst is heard at once and a blend of
# sounds has no gaps. The burst is the stop's most sudden rise of energy
# above BURST_HZ (broadband noise; a voice bar, or the end of the vowel
# before, lies below or falls), measured in BURST_FRAME_S frames against the
# quietest of the BURST_RISE_S before; the cut starts BURST_PRE_ROLL_S
# before it.
STOPS = {"b", "d", "g", "p", "t", "k", "jh", "ch"}
BURST_HZ = 1500.0
BURST_FRAME_S = 0.002
BURST_RISE_S = 0.010
BURST_PRE_ROLL_S = 0.010


class Recipe:
    def __init__(self, text, where):
        words = text.split()
        if len(words) < 2:
            raise ValueError(f"{where}: expected cut CARRIER PHONES [into SECONDS] [rate R] [gain DB]")
        carrier = [words.pop(0)]
        while carrier[0].startswith("/") and not carrier[-1].endswith("/") and words:
            carrier.append(words.pop(0))
        self.carrier = " ".join(carrier)
        if self.carrier.startswith("/") and not self.carrier.endswith("/"):
            raise ValueError(f"{where}: the carrier '{self.carrier}' lacks its closing /")
        if not words:
            raise ValueError(f"{where}: no phones to cut out of '{self.carrier}'")
        self.phones = words.pop(0).split("+")
        self.into, self.rate, self.gain = 0.0, 1.0, 0.0
        while words:
            key = words.pop(0)
            if key not in ("into", "rate", "gain") or not words:
                raise ValueError(f"{where}: expected 'into SECONDS', 'rate R' or 'gain DB', found '{key}'")
            try:
                value = float(words.pop(0))
            except ValueError:
                raise ValueError(f"{where}: {key} needs a number") from None
            if key == "into" and not 0 <= value <= 0.2:
                raise ValueError(f"{where}: into {value} is not within 0 to 0.2 seconds")
            if key == "rate" and not 0.2 <= value <= 2:
                raise ValueError(f"{where}: rate {value} is not within 0.2 to 2")
            if key == "gain" and not -20 <= value <= 20:
                raise ValueError(f"{where}: gain {value} is not within -20 to 20 dB")
            setattr(self, key, value)


def _scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def synthesise(recipe, wav_path, where):
    """Says the carrier into wav_path; returns its segments as (phone, start, end) in seconds."""
    lines = [VOICE]
    if recipe.rate != 1.0:
        lines.append(f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {recipe.rate}))))')
    text = recipe.carrier
    if text.startswith("/"):
        phones = text.strip("/").split()
        text = "zzcarrier"
        lines.append(f"(lex.add.entry '(\"{text}\" n ((({' '.join(phones)}) 1))))")
    lines += [
        f"(set! utt (utt.synth (Utterance Text {_scheme_string(text)})))",
        f"(utt.save.wave utt {_scheme_string(str(wav_path))} 'riff)",
        "(mapcar (lambda (s) (format t \"SEG %s %f\\n\" (item.name s) (item.feat s \"end\")))"
        " (utt.relation.items utt 'Segment))",
    ]
    with tempfile.NamedTemporaryFile("w", suffix=".scm", delete=False) as script:
        script.write("\n".join(lines) + "\n")
    try:
        r = subprocess.run(["festival", "-b", script.name], capture_output=True, text=True)
    finally:
        Path(script.name).unlink()
    if r.returncode != 0 or not Path(wav_path).exists():
        raise ValueError(f"{where}: festival could not say '{recipe.carrier}': {r.stderr.strip()}")
    segments, start = [], 0.0
    for line in r.stdout.splitlines():
        if line.startswith("SEG "):
            _, phone, end = line.split()
            segments.append((phone, start, float(end)))
            start = float(end)
    return segments


def find_run(segments, phones, where, carrier):
    names = [s[0] for s in segments]
    for i in range(len(names) - len(phones) + 1):
        if names[i:i + len(phones)] == phones:
            return i, i + len(phones)
    raise ValueError(f"{where}: '{carrier}' is said as {' '.join(names)}, without {' '.join(phones)}")


def burst_onset(stop, rate):
    """The sample at which a stop's burst begins."""
    spectrum = np.fft.rfft(stop)
    spectrum[np.fft.rfftfreq(len(stop), 1.0 / rate) < BURST_HZ] = 0
    high = np.fft.irfft(spectrum, len(stop))
    frame = int(BURST_FRAME_S * rate)
    frames = len(high) // frame
    if frames < 2:
        return 0
    energy = 10 * np.log10(np.mean(high[:frames * frame].reshape(frames, frame) ** 2, axis=1) + 1e-12)
    back = max(1, int(round(BURST_RISE_S / BURST_FRAME_S)))
    rise = [energy[i] - np.min(energy[max(0, i - back):i]) for i in range(1, frames)]
    return (1 + int(np.argmax(rise))) * frame


def cut(samples, rate, segments, recipe, where):
    """The recipe's phones out of the carrier's samples, the end faded."""
    first, last = find_run(segments, recipe.phones, where, recipe.carrier)
    start = segments[first][1]
    end = segments[last - 1][2]
    fade = EDGE_FADE_S
    if recipe.into > 0:
        if last >= len(segments) or segments[last][0] == "pau":
            raise ValueError(f"{where}: nothing follows {'+'.join(recipe.phones)} in '{recipe.carrier}' to keep")
        end = min(end + recipe.into, segments[last][2])
        fade = recipe.into
    piece = samples[int(round(start * rate)):int(round(end * rate))].copy()
    n = min(len(piece) // 2, int(START_FADE_S * rate))
    if recipe.phones[0] in STOPS:
        # Measured against the stop's own largest change, not the vowel's after it.
        stop = piece[:int(round((segments[first][2] - start) * rate))]
        onset = burst_onset(stop, rate)
        n = min(int(BURST_PRE_ROLL_S * rate), onset)
        piece = piece[onset - n:]
    piece[:n] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)
    n = min(len(piece) // 2, int(fade * rate))
    piece[len(piece) - n:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(n) / n)
    return piece * 10 ** (recipe.gain / 20)


def make(text, out_wav, rate, where):
    """The finished recording of the recipe `text` at out_wav (16-bit mono at `rate`)."""
    recipes = [Recipe(part, where) for part in f" {text} ".split(" then ")]
    with tempfile.TemporaryDirectory() as tmp:
        pieces = []
        for i, recipe in enumerate(recipes):
            raw = Path(tmp) / f"carrier{i}.wav"
            segments = synthesise(recipe, raw, where)
            resampled = Path(tmp) / f"resampled{i}.wav"
            r = subprocess.run(["sox", str(raw), "-r", str(rate), "-c", "1", "-b", "16", str(resampled)],
                               capture_output=True, text=True)
            if r.returncode != 0:
                raise ValueError(f"{where}: sox could not resample the carrier: {r.stderr.strip()}")
            samples, _ = levels.read_wav(resampled)
            pieces.append(cut(samples, rate, segments, recipe, where))
        piece = Path(tmp) / "piece.wav"
        levels.write_wav(piece, np.concatenate(pieces), rate)
        levels.voice(piece, out_wav, rate, where)
