"""Sound clips: the catalogue's phrases spoken by espeak-ng, and the short chime "7.mp3",
both encoded by lame with fixed settings (mono, 22.05 kHz, 64 kbit/s constant rate)."""
import math
import os
import struct
import subprocess
import tempfile
import wave

RATE = 22050
LAME = ["lame", "--quiet", "-m", "m", "--cbr", "-b", "64", "-q", "2", "--resample", "22.05"]

# voices taken in turn by sound id: (variant, pitch 0-99, words per minute)
VOICES = [("ru+m3", 45, 165), ("ru+f2", 60, 170), ("ru+m7", 38, 160),
          ("ru+f4", 68, 175), ("ru+m1", 52, 165), ("ru+f3", 56, 170)]


def speak(text, sound_id, path):
    variant, pitch, speed = VOICES[int(sound_id) % len(VOICES)]
    with tempfile.TemporaryDirectory() as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        subprocess.run(["espeak-ng", "-v", variant, "-p", str(pitch), "-s", str(speed), "-w", spoken, text], check=True)
        _encode(spoken, path)


def chime(path):
    """Two soft bell notes, a third apart, 0.45 s in all."""
    samples = []
    for i in range(int(RATE * 0.45)):
        t = i / RATE
        value = 0.0
        for start, freq in ((0.0, 1318.5), (0.09, 1661.2)):
            if t >= start:
                u = t - start
                value += math.exp(-u * 9) * (math.sin(2 * math.pi * freq * u) + 0.3 * math.sin(4 * math.pi * freq * u))
        fade_in = min(1.0, t / 0.004)
        samples.append(round(9000 * fade_in * value))
    with tempfile.TemporaryDirectory() as tmp:
        tone = os.path.join(tmp, "chime.wav")
        with wave.open(tone, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(struct.pack(f"<{len(samples)}h", *samples))
        _encode(tone, path)


def _encode(wav, mp3):
    subprocess.run(LAME + [wav, mp3], check=True)
