"""Film and game objects for the sound pictures, each centred on (x, y) in a box of s points."""
from . import symbols
from .coin import paint_coin
from .palette import GOLD, GOLD_DARK, NAVY, RED, WHITE, darker, lighter


def clapper(c, x, y, s):
    h = s / 2
    body = c.shape().rect(x - h * 0.85, y - h * 0.25, x + h * 0.85, y + h * 0.8, h * 0.12)
    c.lift(body, s)
    c.fill(body, NAVY)
    c.fill(c.shape().rect(x - h * 0.68, y + h * 0.05, x + h * 0.68, y + h * 0.16), WHITE + (200,))
    c.fill(c.shape().rect(x - h * 0.68, y + h * 0.38, x + h * 0.2, y + h * 0.49), WHITE + (200,))
    top = c.shape().poly([(x - h * 0.85, y - h * 0.32), (x + h * 0.8, y - h * 0.72), (x + h * 0.86, y - h * 0.46), (x - h * 0.8, y - h * 0.06)])
    c.lift(top, s)
    c.fill(top, WHITE)
    stripes = c.shape()
    for i in range(4):
        bx = x - h * 0.62 + i * h * 0.42
        stripes.poly([(bx, y - h * 0.4 - i * 0.1 * h), (bx + h * 0.18, y - h * 0.45 - i * 0.1 * h),
                      (bx + h * 0.03, y - h * 0.1 - i * 0.1 * h), (bx - h * 0.15, y - h * 0.05 - i * 0.1 * h)])
    c.fill(stripes.clip(top), NAVY)


def reel(c, x, y, s):
    h = s / 2
    disc = c.shape().circle(x, y - h * 0.05, h * 0.78)
    c.lift(disc, s)
    c.fill(c.shape().rect(x, y + h * 0.55, x + h * 0.9, y + h * 0.73), darker(NAVY, 1.2))
    c.fill(disc, WHITE, (220, 228, 240))
    holes = c.shape().circle(x, y - h * 0.05, h * 0.12)
    for dx, dy in ((0, -0.45), (0.43, -0.14), (0.27, 0.36), (-0.27, 0.36), (-0.43, -0.14)):
        holes.circle(x + dx * h, y - h * 0.05 + dy * h, h * 0.17)
    c.fill(holes, NAVY)


def popcorn(c, x, y, s):
    h = s / 2
    fluff = c.shape()
    for dx, dy, r in ((-0.45, -0.35, 0.28), (0.0, -0.55, 0.32), (0.45, -0.35, 0.28), (-0.2, -0.2, 0.3), (0.25, -0.2, 0.3)):
        fluff.circle(x + dx * h, y + dy * h, r * h)
    c.lift(fluff, s)
    c.fill(fluff, WHITE, lighter(GOLD, 0.5))
    bucket = c.shape().poly([(x - h * 0.72, y - h * 0.15), (x + h * 0.72, y - h * 0.15), (x + h * 0.5, y + h * 0.85), (x - h * 0.5, y + h * 0.85)])
    c.lift(bucket, s)
    c.fill(bucket, WHITE)
    stripes = c.shape()
    for i in (-2, 0, 2):
        stripes.poly([(x + (i - 0.5) * h * 0.29, y - h * 0.15), (x + (i + 0.5) * h * 0.29, y - h * 0.15),
                      (x + (i + 0.5) * h * 0.2, y + h * 0.85), (x + (i - 0.5) * h * 0.2, y + h * 0.85)])
    c.fill(stripes.clip(bucket), RED)


def ticket(c, x, y, s):
    h = s / 2
    body = c.shape().rect(x - h * 0.9, y - h * 0.5, x + h * 0.9, y + h * 0.5, h * 0.1)
    body.cut(c.shape().circle(x - h * 0.9, y, h * 0.2).circle(x + h * 0.9, y, h * 0.2))
    c.lift(body, s)
    c.fill(body, lighter(GOLD, 0.2), GOLD_DARK)
    c.fill(c.shape().rect(x - h * 0.5, y - h * 0.42, x - h * 0.44, y + h * 0.42), darker(GOLD_DARK, 0.8))
    c.fill(symbols.star(c, x + h * 0.2, y, h * 0.72), WHITE)


def camera(c, x, y, s):
    h = s / 2
    reels = c.shape().circle(x - h * 0.35, y - h * 0.45, h * 0.3).circle(x + h * 0.25, y - h * 0.5, h * 0.34)
    body = c.shape().rect(x - h * 0.7, y - h * 0.12, x + h * 0.45, y + h * 0.62, h * 0.12)
    lens = c.shape().poly([(x + h * 0.45, y + h * 0.25), (x + h * 0.9, y - h * 0.05), (x + h * 0.9, y + h * 0.6)])
    both = c.shape().add(reels).add(body).add(lens)
    c.lift(both, s)
    c.fill(reels, WHITE)
    c.fill(body, NAVY)
    c.fill(lens, darker(NAVY, 1.25))
    c.fill(c.shape().circle(x - h * 0.35, y - h * 0.45, h * 0.1).circle(x + h * 0.25, y - h * 0.5, h * 0.12), NAVY)
    c.fill(c.shape().circle(x - h * 0.45, y + h * 0.12, h * 0.08), RED)


def award(c, x, y, s):
    mark = symbols.star(c, x, y + s * 0.03, s * 1.0)
    c.lift(mark, s)
    c.fill(mark, lighter(GOLD, 0.3), GOLD_DARK)
    c.fill(symbols.star(c, x - s * 0.06, y - s * 0.02, s * 0.36), WHITE + (150,))


def gamepad(c, x, y, s):
    h = s / 2
    pad = c.shape().rect(x - h * 0.9, y - h * 0.42, x + h * 0.9, y + h * 0.3, h * 0.34)
    pad.circle(x - h * 0.55, y + h * 0.3, h * 0.34).circle(x + h * 0.55, y + h * 0.3, h * 0.34)
    c.lift(pad, s)
    c.fill(pad, WHITE, (214, 222, 236))
    c.fill(symbols.plus(c, x - h * 0.5, y - h * 0.02, h * 0.58, 0.32), NAVY)
    c.fill(c.shape().circle(x + h * 0.42, y + h * 0.1, h * 0.12), RED)
    c.fill(c.shape().circle(x + h * 0.65, y - h * 0.13, h * 0.12), GOLD_DARK)


def heart(c, x, y, s):
    h = s / 2
    shape = c.shape().circle(x - h * 0.4, y - h * 0.25, h * 0.44).circle(x + h * 0.4, y - h * 0.25, h * 0.44)
    shape.poly([(x - h * 0.82, y - h * 0.1), (x + h * 0.82, y - h * 0.1), (x, y + h * 0.82)])
    c.lift(shape, s)
    c.fill(shape, lighter(RED, 0.2), darker(RED, 0.85))
    c.fill(c.shape().ellipse(x - h * 0.45, y - h * 0.4, h * 0.16, h * 0.1), WHITE + (190,))


def bolt(c, x, y, s):
    h = s / 2
    shape = c.shape().poly([(x + h * 0.2, y - h * 0.95), (x - h * 0.6, y + h * 0.12), (x - h * 0.02, y + h * 0.12),
                            (x - h * 0.22, y + h * 0.95), (x + h * 0.62, y - h * 0.2), (x + h * 0.04, y - h * 0.2)])
    c.lift(shape, s)
    c.fill(shape, lighter(GOLD, 0.35), GOLD_DARK)


def sword(c, x, y, s):
    h = s / 2
    blade = c.shape().poly([(x + h * 0.78, y - h * 0.78), (x + h * 0.6, y - h * 0.42), (x - h * 0.3, y + h * 0.46),
                            (x - h * 0.44, y + h * 0.32), (x + h * 0.42, y - h * 0.6)])
    guard = c.shape().line([(x - h * 0.6, y + h * 0.16), (x - h * 0.14, y + h * 0.62)], h * 0.2)
    grip = c.shape().line([(x - h * 0.42, y + h * 0.44), (x - h * 0.72, y + h * 0.74)], h * 0.18)
    c.lift(c.shape().add(blade).add(guard).add(grip), s)
    c.fill(blade, WHITE, (190, 200, 215))
    c.fill(grip, darker(RED, 0.7))
    c.fill(guard, GOLD_DARK)


def coin(c, x, y, s):
    paint_coin(c, x, y, s * 0.42)


def dice(c, x, y, s):
    h = s / 2
    body = c.shape().rect(x - h * 0.72, y - h * 0.72, x + h * 0.72, y + h * 0.72, h * 0.24)
    c.lift(body, s)
    c.fill(body, WHITE, (214, 222, 236))
    pips = c.shape()
    for dx, dy in ((-0.36, -0.36), (0.36, -0.36), (0, 0), (-0.36, 0.36), (0.36, 0.36)):
        pips.circle(x + dx * h, y + dy * h, h * 0.13)
    c.fill(pips, NAVY)
