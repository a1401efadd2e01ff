"""The one painter of rounded buttons and their pressed states.

A pressed button has the same size as its normal one: its face is darker, it sits a
little lower and its shadow is tighter, so it reads as pushed in.
"""
from .canvas import Canvas
from .palette import WHITE, darker, lighter


def button(width, height, face, pressed=False, marks=(), radius=None, rim=None, clear_right=0, ss=4):
    """`marks` are symbols on the face: (symbol, colour, size in points, x offset in points).
    `clear_right` keeps that many points at the right of the image empty, for a label there."""
    c = Canvas(width, height, ss)
    x0, y0, x1, y1 = face_box(width, height, pressed, clear_right)
    r = (y1 - y0) / 2 if radius is None else radius

    body = c.shape().rect(x0, y0, x1, y1, r)
    if pressed:
        c.shadow(body, 0.02 * height, 0.035 * height, 70)
    else:
        c.shadow(body, 0.06 * height, 0.06 * height, 105)
    edge = 0.055 * (y1 - y0)
    c.fill(body, rim or darker(face, 0.8))
    inner = c.shape().rect(x0 + edge, y0 + edge, x1 - edge, y1 - edge, max(0, r - edge))
    top, bottom = (darker(face, 0.9), darker(face, 0.78)) if pressed else (lighter(face, 0.22), face)
    c.fill(inner, top, bottom)
    # a soft sheen on the upper half of the face
    sheen = c.shape().rect(x0 + edge * 2, y0 + edge * 1.5, x1 - edge * 2, (y0 + y1) / 2, max(0, r - edge * 2))
    c.fill(sheen, WHITE + (50 if not pressed else 18,), WHITE + (0,))

    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for symbol, colour, size, dx in marks:
        mark = symbol(c, cx + dx, cy, size)
        c.shadow(mark, 0.03 * height, 0.02 * height, 60)
        c.fill(mark, colour)
    return c.result()


def face_box(width, height, pressed=False, clear_right=0):
    """Where a button's face lies in its image, in points from the top left; the rest of
    the image holds its shadow."""
    side, below = 0.06 * height + 0.3, 0.1 * height + 0.4
    sink = 0.045 * height if pressed else 0
    return side, 0.04 * height + sink, width - side - clear_right, height - below + sink


def pair(width, height, face, **options):
    """The normal and the pressed image of one button."""
    return button(width, height, face, False, **options), button(width, height, face, True, **options)
