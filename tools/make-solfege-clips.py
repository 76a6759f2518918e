#!/usr/bin/env python3
"""Makes the sung solfège clips: for every spelled tone name and octave an initial clip (the
syllable sung by espeak-ng on one held pitch near the tone's, tuned to it exactly with sox,
blending into a sustained vowel) and a loop clip that repeats seamlessly, at exactly the tone's
pitch.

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
# What espeak-ng is given for a syllable: phonemes where it would read a vowel before the r.
SPOKEN = {"ra": "[[r'a]]", "re": "[[r'e]]", "ri": "[[r'i]]"}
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
# The pitches espeak-ng sings at; tones outside are moved there from the nearest end.
SUNG_LOWEST = 100
SUNG_HIGHEST = 400


def frequency(octave, semitone):
    return 440.0 * 2.0 ** ((12 * octave + semitone - 57) / 12.0)


def vowel_table(f0, vowel):
    """One period of the vowel at f0, band-limited, as TABLE points."""
    amplitudes = []
    h = 1
    # At least the fundamental, so that the highest tones are not silent.
    while h == 1 or (h * f0 < min(7000.0, 0.45 * RATE) and h <= 80):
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


def difference(x, lag, length):
    return sum((x[i] - x[i + lag]) ** 2 for i in range(0, length, 2))


def refined_lag(x, centre, window, reach):
    """The lag of the deepest dip of the difference function within `reach` of `centre`, between
    samples by a parabola."""
    best = min(range(centre - reach, centre + reach + 1), key=lambda l: difference(x, l, window))
    a, b, c = (difference(x, l, window) for l in (best - 1, best, best + 1))
    curve = a - 2 * b + c
    return best + (0.5 * (a - c) / curve if curve > 0 else 0.0)


def measured_pitch(samples, expected):
    """The fundamental of the loudest part of a sung syllable near `expected`: the deepest dip of
    the difference function within a semitone either side, refined over more and more periods."""
    window = 4096
    hop = 1024
    starts = range(0, max(1, len(samples) - 2 * window), hop)
    loudest = max(starts, key=lambda i: sum(v * v for v in samples[i:i + window:4]))
    x = samples[loudest:loudest + 2 * window]
    guess = RATE / expected
    period = refined_lag(x, round(guess), window, int(guess * 0.06) + 1)
    # Doubling the number of periods halves the error; each step stays well within half a period.
    k = 2
    while k * period < window:
        period = refined_lag(x, round(k * period), window, 2) / k
        k *= 2
    return RATE / period


def espeak_data(work):
    """A copy of espeak-ng's data folder, linked, with an empty variants folder to add to."""
    version = subprocess.run(["espeak-ng", "--version"], check=True, capture_output=True, text=True).stdout
    source = version.split("Data at:")[1].strip()
    data = os.path.join(work, "espeak-ng-data")
    os.makedirs(os.path.join(data, "voices", "!v"))
    for entry in os.listdir(source):
        if entry != "voices":
            os.symlink(os.path.join(source, entry), os.path.join(data, entry))
    return work


def sung_syllable(word, hz, espeak_path, folder, key):
    """The syllable at 48 kHz, sung by espeak-ng on the one pitch `hz` (a variant of the voice
    with no intonation and no flutter), and the pitch it was sung at."""
    variant = "held-" + key.replace("#", "s")
    with open(os.path.join(espeak_path, "espeak-ng-data", "voices", "!v", variant), "w") as f:
        f.write("name %s\npitch %d %d\nflutter 0\n" % (variant, hz, hz))
    raw = os.path.join(folder, key + "-raw.wav")
    out = os.path.join(folder, key + "-sung.wav")
    subprocess.run(["espeak-ng", "--path=" + espeak_path, "-v", "it+" + variant, "-s", "110", "-w", raw, SPOKEN.get(word, word)],
                   check=True)
    subprocess.run(["sox", "-D", "-v", "0.5", raw, "-r", str(RATE), "-b", "16", "-c", "1", out,
                    "silence", "1", "0.005", "0.5%"], check=True)
    # espeak-ng sings a few hertz below the pitch asked for.
    return out, measured_pitch(read_wav(out), hz - 9)


def attack(syllable_file, sung_pitch, f0, folder, key):
    """The syllable's first ATTACK_SECONDS moved to f0."""
    cents = 1200.0 * math.log2(f0 / sung_pitch)
    out = os.path.join(folder, key + "-attack.wav")
    # sox moves the pitch by less than 40 semitones at a time.
    steps = max(1, math.ceil(abs(cents) / 3000.0))
    shifts = []
    for _ in range(steps):
        shifts += ["pitch", "%.2f" % (cents / steps)]
    subprocess.run(["sox", "-D", syllable_file, "-b", "16", out] + shifts +
                   ["rate", str(RATE), "sinc", "-5000", "trim", "0", str(ATTACK_SECONDS + BLEND_SECONDS)], check=True)
    return read_wav(out)


def aligned_phase(table, step, spoken, start, length):
    """The phase of the vowel that lines up best with the spoken vowel from `start` on, so that
    the blend from one to the other does not thin out where they would cancel."""
    def score(phase):
        return sum(spoken[n] * sample(table, n * step + phase) for n in range(start, min(len(spoken), start + length), 3))
    return max((i / 64.0 for i in range(64)), key=score)


def make_tone(job):
    name, semitone, word, octave, out_folder, espeak_path, work = job
    f0 = frequency(octave, semitone)
    vowel = "o" if word == "sol" else word[-1]
    # The loop holds a whole number of periods; the frequency is set so that it fits exactly.
    periods = max(1, round(LOOP_SECONDS * f0))
    loop_length = round(periods * RATE / f0)
    f = periods * RATE / loop_length
    table = vowel_table(f, vowel)
    initial_length = round(INITIAL_SECONDS * RATE)
    step = f / RATE

    key = name + str(octave)
    sung_file, sung_pitch = sung_syllable(word, min(SUNG_HIGHEST, max(SUNG_LOWEST, round(f))), espeak_path, work, key)
    spoken = attack(sung_file, sung_pitch, f, work, key)
    attack_end = round(ATTACK_SECONDS * RATE)
    blend = round(BLEND_SECONDS * RATE)
    phase = aligned_phase(table, step, spoken, attack_end, blend)

    def vowel_at(n):
        return PEAK * sample(table, n * step + phase)

    # The syllable at its loudest as loud as the vowel, within the peak the syllable may reach.
    def level(x):
        return math.sqrt(sum(v * v for v in x) / max(1, len(x)))

    peak = max((abs(s) for s in spoken), default=0.0) or 1.0
    hop = RATE // 50
    spoken_level = max((level(spoken[i:i + hop]) for i in range(0, len(spoken), hop)), default=0.0) or 1.0
    gain = min(level([vowel_at(n) for n in range(attack_end, attack_end + blend)]) / spoken_level, 2.0 * PEAK / peak)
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
            s += (1.0 - w) * fade_in * gain * spoken[n]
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
        espeak_path = espeak_data(work)
        jobs = [(name, semitone, word, octave, out_folder, espeak_path, work)
                for name, semitone, word in NAMES for octave in OCTAVES]
        with multiprocessing.Pool() as pool:
            done = pool.map(make_tone, jobs)
    print("make-solfege-clips: %d tones in %s" % (len(done), out_folder))
    return 0


if __name__ == "__main__":
    sys.exit(main())
