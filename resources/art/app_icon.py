"""The app's icon for a desktop's menus and docks: the mascot's face on a blue tile, with the waves
of a sound beside it."""
from PIL import Image

from .canvas import DENSITY, Canvas
from .faces import SMIRK, paint_face
from .palette import DEEP, NAVY, SKY, WHITE

# the icon theme's sizes, in pixels; each is drawn from the largest
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def app_icon():
    s = max(SIZES) / DENSITY  # the largest, in points
    c = Canvas(s, s)
    tile = c.shape().rect(s * 0.05, s * 0.05, s * 0.95, s * 0.95, radius=s * 0.2)
    c.shadow(tile, s * 0.015, s * 0.02, 110)
    c.fill(tile, SKY, DEEP)
    x, y, r = s * 0.42, s * 0.53, s * 0.27
    c.lift(c.shape().circle(x, y, r * 1.08), s)
    paint_face(c, x, y, r, **SMIRK)
    for i, colour in enumerate((WHITE, WHITE + (170,))):
        wave = c.shape().arc(x, y, r * (1.42 + 0.38 * i), -40, 40, s * 0.055)
        c.fill(wave, colour)
    c.fill(c.shape().rect(s * 0.05, s * 0.05, s * 0.95, s * 0.95, radius=s * 0.2).cut(
        c.shape().rect(s * 0.065, s * 0.065, s * 0.935, s * 0.935, radius=s * 0.19)), NAVY + (90,))
    return c.result()


def app_icons():
    """Each size's picture, by its size."""
    largest = app_icon()
    return {size: largest.resize((size, size), Image.LANCZOS) for size in SIZES}
