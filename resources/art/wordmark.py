"""The app's name beside a speaker badge, used by both logos."""
from PIL import ImageFont

from . import symbols
from .canvas import BOLD
from .palette import NAVY, ORANGE, ORANGE_DARK, WHITE, lighter

NAME = "Звуки"


def paint_wordmark(c, cx, cy, height):
    size = height * 0.74
    text_width = ImageFont.truetype(BOLD, 200).getlength(NAME) / 200 * size
    r = height * 0.42
    gap = height * 0.16
    left = cx - (2 * r + gap + text_width) / 2
    bx = left + r

    badge = c.shape().circle(bx, cy, r)
    c.shadow(badge, height * 0.04, height * 0.05, 120)
    c.fill(badge, WHITE)
    face = c.shape().circle(bx, cy, r * 0.86)
    c.fill(face, lighter(ORANGE, 0.25), ORANGE_DARK)
    c.fill(symbols.speaker(c, bx + r * 0.08, cy, r * 1.15), WHITE)

    tx = left + 2 * r + gap
    words = c.shape().text(tx, cy + height * 0.02, NAME, size, anchor="lm")
    c.shadow(words, height * 0.05, height * 0.03, 150, NAVY)
    c.fill(words, WHITE, (222, 234, 250))
