"""The app's coin: a gold disc with a rim, a star stamp and a glint."""
from . import symbols
from .palette import GOLD, GOLD_DARK, WHITE, darker, lighter


def paint_coin(c, x, y, r, shadow=True):
    disc = c.shape().circle(x, y, r)
    if shadow:
        c.shadow(disc, r * 0.12, r * 0.12, 90)
    c.fill(disc, darker(GOLD_DARK, 0.85))
    face = c.shape().circle(x, y, r * 0.88)
    c.fill(face, lighter(GOLD, 0.3), GOLD_DARK)
    inner = c.shape().circle(x, y, r * 0.66)
    c.fill(inner, GOLD_DARK, lighter(GOLD, 0.2))
    c.fill(symbols.star(c, x, y + r * 0.02, r * 1.0), lighter(GOLD, 0.45))
    glint = c.shape().ellipse(x - r * 0.42, y - r * 0.45, r * 0.22, r * 0.13)
    c.fill(glint, WHITE + (200,))
