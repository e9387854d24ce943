"""Levels of the spoken recordings: trim, fades, loudness and true peak.

Every voice recording is brought to one integrated loudness (ITU-R BS.1770,
the measure of EBU R128: K-weighted, gated over 400 ms blocks), so a child
hears "six" as loud as "den", under a true-peak ceiling (the peak between the
samples, found by four-times oversampling) that leaves room for the Ogg
Vorbis encoder's overshoot. The silence Festival leaves at both ends is cut,
keeping a little of what comes before the first sound so that a soft onset
(the /k/ of "queue") stays whole, and short fades at both ends make every
recording start and stop without a click.

Sounds are float numpy arrays in -1..1 at one sample rate.
"""
import math
import subprocess
import wave

import numpy as np

TARGET_LUFS = -20.0      # integrated loudness of every voice
CEILING_DBTP = -1.0      # true-peak ceiling after normalising
TOLERANCE_LU = 1.0       # how far a decoded recording may be from TARGET_LUFS
# Trimming: a sample is sound when it reaches this far below the clip's peak
# (the voice's noise floor lies some 65 dB below it); a little before the
# first is kept, so that a soft onset's rise stays whole while the voice
# still starts within a few frames.
ONSET_DB = -44.0
PRE_ROLL_S = 0.020       # kept before the first sound
POST_ROLL_S = 0.060      # kept after the last (the release of a final stop)
FADE_IN_S = 0.005
FADE_OUT_S = 0.015
# Of a checked recording, the first FADE_IN_S may reach at most this fraction
# of its peak: the fade and the pre-roll make every start soft.
ONSET_PEAK_FRACTION = 0.1


def read_wav(path):
    """(samples, rate) of a 16-bit mono or stereo WAV file, mixed to mono."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not a 16-bit WAV file")
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
        channels, rate = w.getnchannels(), w.getframerate()
    if channels > 1:
        data = data.reshape(-1, channels).mean(axis=1)
    return data, rate


def write_wav(path, samples, rate):
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def decode(path, rate=44100):
    """The samples of any file sox reads (an Ogg Vorbis recording), mono, as floats."""
    r = subprocess.run(["sox", str(path), "-t", "raw", "-r", str(rate), "-c", "1", "-b", "32", "-e", "floating-point",
                        "-"], capture_output=True)
    if r.returncode != 0:
        raise ValueError(f"{path}: sox cannot read it: {r.stderr.decode().strip()}")
    return np.frombuffer(r.stdout, dtype=np.float32).astype(np.float64)


def _biquad_response(b, a, n, rate):
    """The frequency response of one biquad at the bins of an n-point real FFT."""
    z = np.exp(-2j * np.pi * np.fft.rfftfreq(n, 1.0 / rate) / rate)
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def _k_weighting(n, rate):
    # The two stages of BS.1770's K filter, designed for any sample rate (as
    # libebur128 does): a high shelf of +4 dB above about 1.7 kHz, then a
    # high-pass at 38 Hz.
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    shelf_b = [vh + vb * k / q + k * k, 2 * (k * k - vh), vh - vb * k / q + k * k]
    shelf_a = [1 + k / q + k * k, 2 * (k * k - 1), 1 - k / q + k * k]
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    hp_b = [1.0, -2.0, 1.0]  # unscaled by a0, as the standard's coefficients are
    hp_a = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return _biquad_response(shelf_b, shelf_a, n, rate) * _biquad_response(hp_b, hp_a, n, rate)


def loudness(samples, rate):
    """Integrated loudness in LUFS (gated; a clip shorter than one block is one block)."""
    n = 1 << int(math.ceil(math.log2(len(samples) + rate)))
    weighted = np.fft.irfft(np.fft.rfft(samples, n) * _k_weighting(n, rate), n)[:len(samples)]
    block, step = int(0.4 * rate), int(0.1 * rate)
    if len(weighted) <= block:
        powers = np.array([np.mean(weighted ** 2)])
    else:
        squares = np.concatenate(([0.0], np.cumsum(weighted ** 2)))
        starts = np.arange(0, len(weighted) - block + 1, step)
        powers = (squares[starts + block] - squares[starts]) / block
    lufs = -0.691 + 10 * np.log10(np.maximum(powers, 1e-20))
    kept = powers[lufs > -70.0]
    if kept.size == 0:
        return -math.inf
    relative = -0.691 + 10 * math.log10(np.mean(kept)) - 10.0
    kept = powers[(lufs > -70.0) & (lufs > relative)]
    return -0.691 + 10 * math.log10(np.mean(kept))


def true_peak_db(samples):
    """The highest level between the samples, in dB of full scale (four times oversampled)."""
    n = len(samples) + 64
    spectrum = np.fft.rfft(samples, n)
    upsampled = np.fft.irfft(spectrum, 4 * n) * 4
    return 20 * math.log10(max(np.max(np.abs(upsampled)), 1e-12))


def trim(samples, rate):
    """The clip without the silence at its ends, keeping a pre-roll and a post-roll."""
    peak = np.max(np.abs(samples))
    if peak == 0:
        raise ValueError("the recording is silent")
    loud = np.nonzero(np.abs(samples) >= peak * 10 ** (ONSET_DB / 20))[0]
    start = max(0, loud[0] - int(PRE_ROLL_S * rate))
    end = min(len(samples), loud[-1] + 1 + int(POST_ROLL_S * rate))
    return samples[start:end]


def fade(samples, rate):
    """Raised-cosine fades in and out, so neither end clicks."""
    out = samples.copy()
    for length, ramp_up in ((int(FADE_IN_S * rate), True), (int(FADE_OUT_S * rate), False)):
        length = min(length, len(out) // 2)
        ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(length) / length)
        if ramp_up:
            out[:length] *= ramp
        else:
            out[len(out) - length:] *= ramp[::-1]
    return out


def normalise(samples, rate, where):
    """The clip at TARGET_LUFS; a clip whose peaks would pass the ceiling there is an error."""
    gain_db = TARGET_LUFS - loudness(samples, rate)
    peak = true_peak_db(samples) + gain_db
    if peak > CEILING_DBTP:
        raise ValueError(f"{where}: at {TARGET_LUFS} LUFS its true peak would be {peak:.1f} dBTP, "
                         f"above the ceiling of {CEILING_DBTP} dBTP")
    return samples * 10 ** (gain_db / 20)


def voice(raw_path, out_path, rate, where):
    """Festival's WAV at raw_path made into the finished recording at out_path."""
    samples, got = read_wav(raw_path)
    if got != rate:
        raise ValueError(f"{where}: {raw_path} is at {got} Hz, not {rate}")
    write_wav(out_path, normalise(fade(trim(samples, rate), rate), rate, where), rate)


def check_voice(path, rate=44100):
    """What is wrong with the levels of a finished voice recording; "" when nothing is."""
    samples = decode(path, rate)
    faults = []
    lufs = loudness(samples, rate)
    if abs(lufs - TARGET_LUFS) > TOLERANCE_LU:
        faults.append(f"loudness {lufs:.1f} LUFS, not {TARGET_LUFS} +- {TOLERANCE_LU}")
    peak = 20 * math.log10(max(np.max(np.abs(samples)), 1e-12))
    if peak > CEILING_DBTP + 0.5:
        faults.append(f"peak {peak:.1f} dBFS, above {CEILING_DBTP + 0.5}")
    onset = np.max(np.abs(samples[:int(FADE_IN_S * rate)]))
    if onset > ONSET_PEAK_FRACTION * 10 ** (peak / 20):
        faults.append(f"its first {FADE_IN_S * 1000:.0f} ms reach {onset / 10 ** (peak / 20):.2f} of its peak")
    return "; ".join(faults)
