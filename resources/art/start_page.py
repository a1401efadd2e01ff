"""The start page: backdrop, big logo, enter button and the running mascot's frames."""
import math

from . import symbols
from .buttons import pair
from .canvas import Canvas
from .mascot import paint_mascot, run_pose, stand_pose
from .palette import DEEP, NAVY, ORANGE, WHITE
from .wordmark import paint_wordmark
from PIL import Image

RUN_FRAMES = 31    # one running loop; the 32nd frame is the pose it stops in
STRIDES = 4        # strides in the loop
FRAME = 70         # frame size in points


def start_page_images():
    images = {"startBack.png": Image.new("RGBA", (4, 4), DEEP + (255,)),
              "logo_big_for_preview_page.png": big_logo()}
    images["enter_button_for_preview_page.png"], images["enter_button_for_preview_page_active.png"] = pair(
        120, 40, ORANGE, marks=[(symbols.play, WHITE, 17, 1.2)])
    return images


def run_frame(number):
    """Frame 1 to 32 of the running mascot."""
    c = Canvas(FRAME, FRAME)
    r = FRAME * 0.24
    x, y = FRAME * 0.54, FRAME * 0.42
    if number <= RUN_FRAMES:
        phase = 2 * math.pi * STRIDES * (number - 1) / RUN_FRAMES
        y -= r * 0.12 * abs(math.cos(phase))
        _speed_lines(c, x - r * 1.3, y, r, phase)
        legs, arms = run_pose(phase)
        face = {"look": (0.2, 0.02)}
    else:
        legs, arms = stand_pose()
        face = {"eyes": "wink", "mouth": "grin"}
    paint_mascot(c, x, y, r, legs, arms, face)
    return c.result()


def _speed_lines(c, x, y, r, phase):
    slide = (phase / (2 * math.pi)) % 1.0
    for i, (dy, length) in enumerate(((-0.5, 0.9), (0.1, 1.2), (0.7, 0.8))):
        offset = ((slide + i * 0.33) % 1.0) * r * 0.5
        right = x - offset
        c.fill(c.shape().line([(right - length * r, y + dy * r), (right, y + dy * r)], r * 0.1), WHITE + (130,))


def big_logo():
    c = Canvas(150, 70)
    paint_wordmark(c, 75, 30, 44)
    wave = c.shape()
    levels = (0.25, 0.45, 0.7, 0.9, 0.6, 1.0, 0.75, 1.0, 0.6, 0.9, 0.7, 0.45, 0.25)
    for i, level in enumerate(levels):
        bx = 75 + (i - 6) * 5.6
        wave.rect(bx - 1.7, 60 - 8 * level, bx + 1.7, 60 + 8 * level * 0.35, 1.7)
    c.shadow(wave, 0.8, 0.8, 110, NAVY)
    c.fill(wave, (255, 205, 80), ORANGE)
    for nx, ny, s in ((10, 12, 10), (140, 16, 9), (18, 56, 7), (132, 54, 8)):
        mark = symbols.note(c, nx, ny, s)
        c.fill(mark, WHITE + (110,))
    return c.result()
