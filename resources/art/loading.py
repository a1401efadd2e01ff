"""What shows while something loads: the mascot's face with its turning ring, the spinner,
and the dimming square."""
import math

from PIL import Image

from .canvas import Canvas
from .faces import SMIRK, paint_face
from .palette import NAVY, ORANGE, SKY, WHITE

# both spinners turn in 16 steps of 22.5 degrees, one step per dot
DOTS = 16


def loading_images():
    return {
        "Smirkface.png": smirk_face(),
        "Smirkface_anim.png": dot_ring(36, 15.2, 1.5, ORANGE, SKY),
        "preloader.png": preloader(),
        "opacity.png": Image.new("RGBA", (4, 4), (0, 0, 0, 115)),
    }


def smirk_face():
    c = Canvas(24, 24)
    c.lift(c.shape().circle(12, 12, 10.5), 24)
    paint_face(c, 12, 12, 10, **SMIRK)
    return c.result()


def dot_ring(size, radius, dot, head, tail, backdrop=None):
    """A ring of dots fading from `head` round to `tail`; turned by one dot it looks moved on."""
    c = Canvas(size, size)
    centre = size / 2
    if backdrop:
        c.fill(c.shape().circle(centre, centre, size / 2 - 0.5), backdrop)
    for i in range(DOTS):
        t = 2 * math.pi * i / DOTS - math.pi / 2
        f = i / (DOTS - 1)
        colour = tuple(round(a + (b - a) * f) for a, b in zip(head, tail))
        alpha = round(255 - 185 * f)
        r = dot * (1.0 - 0.45 * f)
        c.fill(c.shape().circle(centre + radius * math.cos(t), centre + radius * math.sin(t), r), colour + (alpha,))
    return c.result()


def preloader():
    return dot_ring(40, 13.5, 2.4, WHITE, WHITE, backdrop=NAVY + (170,))
