"""Round cartoon faces: the mascot's, the meme faces and the cartoon characters."""
from .palette import GOLD, GOLD_DARK, NAVY, RED, WHITE, darker, lighter

SMIRK = {"eyes": "open", "mouth": "smirk"}


def curve(p0, p1, p2, n=14):
    """Points of a quadratic Bezier curve."""
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / n for i in range(n + 1))]


def paint_face(c, x, y, r, skin=GOLD, look=(0.0, 0.0), outline=True, eyes="open", mouth="smirk",
               brows=None, blush=True, extra=None):
    """A face of radius r. `look` shifts the features (fractions of r) toward where it looks."""
    head = c.shape().circle(x, y, r)
    if outline:
        c.fill(c.shape().circle(x, y, r * 1.08), NAVY)
    c.fill(head, lighter(skin, 0.35), darker(skin, 0.86) if skin != GOLD else GOLD_DARK)
    shine = c.shape().ellipse(x - r * 0.3, y - r * 0.52, r * 0.34, r * 0.2)
    c.fill(shine, WHITE + (120,))
    if extra:
        extra(c, x, y, r, skin)
    fx, fy = x + look[0] * r, y + look[1] * r
    if blush:
        for side in (-1, 1):
            c.fill(c.shape().ellipse(fx + side * r * 0.55, fy + r * 0.2, r * 0.16, r * 0.09), RED + (80,))
    _eyes(c, fx, fy, r, eyes)
    if brows:
        _brows(c, fx, fy, r, brows)
    _mouth(c, fx, fy, r, mouth)


def _eyes(c, x, y, r, kind):
    ex, ey = r * 0.33, y - r * 0.14
    w = r * 0.09
    if kind == "shades":
        glasses = c.shape().rect(x - r * 0.72, ey - r * 0.14, x - r * 0.06, ey + r * 0.16, r * 0.12)
        glasses.rect(x + r * 0.06, ey - r * 0.14, x + r * 0.72, ey + r * 0.16, r * 0.12)
        glasses.line([(x - r * 0.1, ey - r * 0.06), (x + r * 0.1, ey - r * 0.06)], w)
        c.fill(glasses, NAVY)
        c.fill(c.shape().line([(x - r * 0.6, ey - r * 0.05), (x - r * 0.45, ey - r * 0.05)], w * 0.8)
               .line([(x + r * 0.2, ey - r * 0.05), (x + r * 0.35, ey - r * 0.05)], w * 0.8), WHITE + (170,))
        return
    for side in (-1, 1):
        cx = x + side * ex
        style = ("open" if side < 0 else "closed") if kind == "wink" else kind
        if style == "open":
            c.fill(c.shape().ellipse(cx, ey, r * 0.1, r * 0.15), NAVY)
            c.fill(c.shape().circle(cx + r * 0.03, ey - r * 0.06, r * 0.035), WHITE)
        elif style == "wide":
            c.fill(c.shape().ellipse(cx, ey, r * 0.17, r * 0.2), NAVY)
            c.fill(c.shape().ellipse(cx, ey, r * 0.13, r * 0.16), WHITE)
            c.fill(c.shape().circle(cx, ey + r * 0.02, r * 0.07), NAVY)
        elif style == "happy":
            c.fill(c.shape().line(curve((cx - r * 0.12, ey + r * 0.04), (cx, ey - r * 0.16), (cx + r * 0.12, ey + r * 0.04)), w), NAVY)
        elif style == "closed":
            c.fill(c.shape().line(curve((cx - r * 0.12, ey), (cx, ey + r * 0.1), (cx + r * 0.12, ey)), w), NAVY)


def _brows(c, x, y, r, kind):
    by = y - r * 0.42
    tilt = {"angry": 0.1, "raised": -0.08, "sly": 0.0}[kind]
    brows = c.shape()
    for side in (-1, 1):
        inner, outer = x + side * r * 0.16, x + side * r * 0.5
        lift = -0.08 * r if (kind == "sly" and side == 1) else 0
        brows.line([(inner, by + tilt * r + lift), (outer, by - tilt * r + lift)], r * 0.08)
    c.fill(brows, NAVY)


def _mouth(c, x, y, r, kind):
    my = y + r * 0.32
    w = r * 0.09
    if kind == "smirk":
        c.fill(c.shape().line(curve((x - r * 0.3, my - r * 0.02), (x + r * 0.08, my + r * 0.16), (x + r * 0.38, my - r * 0.14)), w), NAVY)
        c.fill(c.shape().line(curve((x + r * 0.32, my - r * 0.2), (x + r * 0.42, my - r * 0.14), (x + r * 0.4, my - r * 0.04), 6), w * 0.7), NAVY)
    elif kind in ("grin", "laugh"):
        top = my - r * (0.06 if kind == "grin" else 0.1)
        mouth = c.shape().poly(curve((x - r * 0.42, top), (x, top + r * (0.62 if kind == "laugh" else 0.5)), (x + r * 0.42, top)))
        c.fill(mouth, NAVY)
        tongue = c.shape().ellipse(x, top + r * 0.26, r * 0.18, r * 0.1).clip(mouth)
        c.fill(tongue, RED)
        c.fill(c.shape().rect(x - r * 0.3, top, x + r * 0.3, top + r * 0.07).clip(mouth), WHITE)
    elif kind == "open":
        c.fill(c.shape().ellipse(x, my + r * 0.04, r * 0.14, r * 0.17), NAVY)
        c.fill(c.shape().ellipse(x, my + r * 0.12, r * 0.09, r * 0.06), RED)
    elif kind == "sad":
        c.fill(c.shape().line(curve((x - r * 0.28, my + r * 0.12), (x, my - r * 0.12), (x + r * 0.28, my + r * 0.12)), w), NAVY)
    elif kind == "tongue":
        c.fill(c.shape().ellipse(x + r * 0.1, my + r * 0.12, r * 0.12, r * 0.14), RED)
        c.fill(c.shape().line(curve((x - r * 0.3, my - r * 0.04), (x, my + r * 0.14), (x + r * 0.32, my - r * 0.04)), w), NAVY)
    elif kind == "flat":
        c.fill(c.shape().line([(x - r * 0.24, my + r * 0.02), (x + r * 0.24, my + r * 0.02)], w), NAVY)
