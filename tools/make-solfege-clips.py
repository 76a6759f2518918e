#!/usr/bin/env python3
"""Makes the sung solfège clips: for every spelled tone name and octave an initial clip (the
syllable's attack from espeak-ng, moved to the tone's pitch with sox, blending into a sustained
vowel) and a loop clip that repeats seamlessly, at exactly the tone's pitch.

Fixed do with chromatic syllables. Usage: make-solfege-clips.py OUTPUT_FOLDER
"""
import math
import multiprocessing
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 48000
OCTAVES = range(0, 9)
# Spelled tone names, their semitone in the octave, and the sung syllable.
NAMES = [
    ("C", 0, "do"), ("C#", 1, "di"), ("Db", 1, "ra"), ("D", 2, "re"), ("D#", 3, "ri"), ("Eb", 3, "me"),
    ("E", 4, "mi"), ("F", 5, "fa"), ("F#", 6, "fi"), ("Gb", 6, "se"), ("G", 7, "sol"), ("G#", 8, "si"),
    ("Ab", 8, "le"), ("A", 9, "la"), ("A#", 10, "li"), ("Bb", 10, "te"), ("B", 11, "ti"),
]
# Formants (frequency, bandwidth, gain) of the sustained vowels.
VOWELS = {
    "a": [(800, 90, 1.0), (1200, 110, 0.5), (2500, 160, 0.15)],
    "e": [(480, 70, 1.0), (1850, 110, 0.4), (2600, 160, 0.15)],
    "i": [(300, 60, 1.0), (2300, 120, 0.35), (3000, 180, 0.15)],
    "o": [(450, 70, 1.0), (800, 90, 0.6), (2600, 160, 0.08)],
}
INITIAL_SECONDS = 0.45
LOOP_SECONDS = 0.5
ATTACK_SECONDS = 0.2
BLEND_SECONDS = 0.15
TABLE = 4096
PEAK = 0.5


def frequency(octave, semitone):
    return 440.0 * 2.0 ** ((12 * octave + semitone - 57) / 12.0)


def vowel_table(f0, vowel):
    """One period of the vowel at f0, band-limited, as TABLE points."""
    amplitudes = []
    h = 1
    while h * f0 < min(7000.0, 0.45 * RATE) and h <= 80:
        f = h * f0
        envelope = 0.01 + sum(g / (1.0 + ((f - fc) / bw) ** 2) for fc, bw, g in VOWELS[vowel])
        amplitudes.append(envelope / h)
        h += 1
    table = [0.0] * TABLE
    for h, a in enumerate(amplitudes, start=1):
        step = 2.0 * math.pi * h / TABLE
        phase = 0.3 * h * h  # spread the harmonics' phases: a smoother peak level
        for i in range(TABLE):
            table[i] += a * math.sin(step * i + phase)
    peak = max(abs(v) for v in table) or 1.0
    return [v / peak for v in table]


def sample(table, phase):
    x = (phase % 1.0) * TABLE
    i = int(x)
    frac = x - i
    a = table[i]
    b = table[(i + 1) % TABLE]
    return a + (b - a) * frac


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2
        n = w.getnframes()
        channels = w.getnchannels()
        data = struct.unpack("<%dh" % (n * channels), w.readframes(n))
    return [data[i * channels] / 32768.0 for i in range(n)]


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767.0))))) for s in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def measured_pitch(samples, low=70.0, high=400.0):
    """The fundamental of the middle of a spoken vowel, by autocorrelation."""
    n = len(samples)
    mid = samples[n // 3: n // 3 + 4096]
    best, best_lag = -1.0, int(RATE / 120)
    for lag in range(int(RATE / high), int(RATE / low)):
        r = sum(mid[i] * mid[i + lag] for i in range(0, len(mid) - lag, 2))
        if r > best:
            best, best_lag = r, lag
    return RATE / best_lag


def syllable(word, folder):
    """The spoken syllable at 48 kHz and its pitch."""
    raw = os.path.join(folder, word + "-raw.wav")
    out = os.path.join(folder, word + ".wav")
    subprocess.run(["espeak-ng", "-v", "it", "-p", "50", "-s", "110", "-w", raw, word], check=True)
    subprocess.run(["sox", "-D", raw, "-r", str(RATE), "-b", "16", "-c", "1", out, "silence", "1", "0.005", "0.5%"],
                   check=True)
    return out, measured_pitch(read_wav(out))


def attack(syllable_file, spoken_pitch, f0, folder, key):
    """The syllable's first ATTACK_SECONDS moved to f0."""
    cents = 1200.0 * math.log2(f0 / spoken_pitch)
    out = os.path.join(folder, key + "-attack.wav")
    # sox moves the pitch by less than 40 semitones at a time.
    steps = max(1, math.ceil(abs(cents) / 3000.0))
    shifts = []
    for _ in range(steps):
        shifts += ["pitch", "%.2f" % (cents / steps)]
    subprocess.run(["sox", "-D", syllable_file, "-b", "16", out] + shifts +
                   ["rate", str(RATE), "sinc", "-5000", "trim", "0", str(ATTACK_SECONDS + BLEND_SECONDS)], check=True)
    return read_wav(out)


def make_tone(job):
    name, semitone, word, octave, out_folder, syllable_file, spoken_pitch, work = job
    f0 = frequency(octave, semitone)
    vowel = "o" if word == "sol" else word[-1]
    # The loop holds a whole number of periods; the frequency is set so that it fits exactly.
    periods = max(1, round(LOOP_SECONDS * f0))
    loop_length = round(periods * RATE / f0)
    f = periods * RATE / loop_length
    table = vowel_table(f, vowel)
    initial_length = round(INITIAL_SECONDS * RATE)
    step = f / RATE

    def vowel_at(n):
        return PEAK * sample(table, n * step)

    key = name + str(octave)
    spoken = attack(syllable_file, spoken_pitch, f, work, key)
    peak = max((abs(s) for s in spoken), default=0.0) or 1.0
    attack_end = round(ATTACK_SECONDS * RATE)
    blend = round(BLEND_SECONDS * RATE)
    initial = []
    for n in range(initial_length):
        if n < attack_end:
            w = 0.0
        elif n < attack_end + blend:
            w = 0.5 - 0.5 * math.cos(math.pi * (n - attack_end) / blend)
        else:
            w = 1.0
        fade_in = min(1.0, n / (0.01 * RATE))
        s = w * vowel_at(n)
        if w < 1.0 and n < len(spoken):
            s += (1.0 - w) * fade_in * PEAK * spoken[n] / peak
        initial.append(s)
    loop = [vowel_at(initial_length + n) for n in range(loop_length)]
    write_wav(os.path.join(out_folder, key + " Initial.wav"), initial)
    write_wav(os.path.join(out_folder, key + " Loop.wav"), loop)
    return key


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out_folder = sys.argv[1]
    os.makedirs(out_folder, exist_ok=True)
    for tool in ("espeak-ng", "sox"):
        if shutil.which(tool) is None:
            print("make-solfege-clips: %s is missing" % tool, file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory() as work:
        spoken = {}
        for _, _, word in NAMES:
            if word not in spoken:
                spoken[word] = syllable(word, work)
        jobs = [(name, semitone, word, octave, out_folder, spoken[word][0], spoken[word][1], work)
                for name, semitone, word in NAMES for octave in OCTAVES]
        with multiprocessing.Pool() as pool:
            done = pool.map(make_tone, jobs)
    print("make-solfege-clips: %d tones in %s" % (len(done), out_folder))
    return 0


if __name__ == "__main__":
    sys.exit(main())
