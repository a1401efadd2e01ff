"""One-colour symbols drawn into a shape, each centred on (x, y) in a box of size s points."""
import math


def play(c, x, y, s):
    # the optical centre of a triangle lies left of its box centre
    h = s * 0.5
    return c.shape().poly([(x - h * 0.62, y - h), (x - h * 0.62, y + h), (x + h * 0.95, y)])


def plus(c, x, y, s, weight=0.22):
    h, t = s * 0.5, s * weight / 2
    return c.shape().rect(x - h, y - t, x + h, y + t, t).rect(x - t, y - h, x + t, y + h, t)


def cross(c, x, y, s):
    h = s * 0.36
    return c.shape().line([(x - h, y - h), (x + h, y + h)], s * 0.2).line([(x - h, y + h), (x + h, y - h)], s * 0.2)


def check(c, x, y, s):
    h = s * 0.5
    return c.shape().line([(x - h * 0.7, y + h * 0.02), (x - h * 0.18, y + h * 0.52), (x + h * 0.75, y - h * 0.5)], s * 0.2)


def chevron(c, x, y, s, direction=1):
    """An open arrow head pointing right (1) or left (-1)."""
    h = s * 0.5
    tip = x + direction * h * 0.35
    back = x - direction * h * 0.35
    return c.shape().line([(back, y - h * 0.7), (tip, y), (back, y + h * 0.7)], s * 0.2)


def back_arrow(c, x, y, s):
    h = s * 0.5
    return c.shape().line([(x + h * 0.75, y), (x - h * 0.6, y)], s * 0.18).line(
        [(x - h * 0.05, y - h * 0.6), (x - h * 0.68, y), (x - h * 0.05, y + h * 0.6)], s * 0.18)


def info(c, x, y, s):
    h = s * 0.5
    return c.shape().circle(x, y - h * 0.62, h * 0.17).rect(x - h * 0.14, y - h * 0.3, x + h * 0.14, y + h * 0.8, h * 0.08).rect(
        x - h * 0.32, y + h * 0.62, x + h * 0.3, y + h * 0.8, h * 0.05).rect(x - h * 0.32, y - h * 0.3, x + h * 0.1, y - h * 0.14)


def share(c, x, y, s):
    """Three linked dots: the usual share glyph."""
    h = s * 0.5
    a, b, d = (x + h * 0.5, y - h * 0.62), (x - h * 0.55, y), (x + h * 0.5, y + h * 0.62)
    shape = c.shape().line([a, b, d], s * 0.1)
    for cx, cy in (a, b, d):
        shape.circle(cx, cy, h * 0.3)
    return shape


def lock(c, x, y, s):
    h = s * 0.5
    body = c.shape().rect(x - h * 0.72, y - h * 0.12, x + h * 0.72, y + h * 0.9, h * 0.18)
    body.arc(x, y - h * 0.25, h * 0.5, 180, 360, h * 0.24)
    body.rect(x - h * 0.5, y - h * 0.3, x - h * 0.26, y, 0).rect(x + h * 0.26, y - h * 0.3, x + h * 0.5, y, 0)
    return body.cut(c.shape().circle(x, y + h * 0.3, h * 0.15).rect(x - h * 0.06, y + h * 0.3, x + h * 0.06, y + h * 0.62))


def microphone(c, x, y, s):
    h = s * 0.5
    shape = c.shape().rect(x - h * 0.3, y - h, x + h * 0.3, y + h * 0.25, h * 0.3)
    shape.arc(x, y - h * 0.05, h * 0.55, 0, 180, h * 0.14)
    return shape.rect(x - h * 0.07, y + h * 0.5, x + h * 0.07, y + h * 0.85).rect(x - h * 0.38, y + h * 0.78, x + h * 0.38, y + h * 0.92, h * 0.07)


def note(c, x, y, s):
    h = s * 0.5
    shape = c.shape().ellipse(x - h * 0.25, y + h * 0.58, h * 0.36, h * 0.28)
    shape.rect(x + h * 0.0, y - h * 0.9, x + h * 0.14, y + h * 0.58)
    return shape.poly([(x + h * 0.0, y - h * 0.9), (x + h * 0.7, y - h * 0.55), (x + h * 0.7, y - h * 0.2), (x + h * 0.14, y - h * 0.48)])


def speaker(c, x, y, s, waves=2):
    h = s * 0.5
    shape = c.shape().poly([(x - h * 0.9, y - h * 0.3), (x - h * 0.5, y - h * 0.3), (x - h * 0.05, y - h * 0.75),
                            (x - h * 0.05, y + h * 0.75), (x - h * 0.5, y + h * 0.3), (x - h * 0.9, y + h * 0.3)])
    for i in range(waves):
        shape.arc(x - h * 0.05, y, h * (0.45 + 0.38 * i), -48, 48, h * 0.15)
    return shape


def star(c, x, y, s, points=5, inner=0.45):
    r = s * 0.5
    outline = []
    for i in range(points * 2):
        t = math.pi * i / points - math.pi / 2
        k = r if i % 2 == 0 else r * inner
        outline.append((x + k * math.cos(t), y + k * math.sin(t)))
    return c.shape().poly(outline)


def exclamation(c, x, y, s):
    h = s * 0.5
    return c.shape().poly([(x - h * 0.16, y - h * 0.8), (x + h * 0.16, y - h * 0.8), (x + h * 0.09, y + h * 0.3), (x - h * 0.09, y + h * 0.3)]).circle(
        x, y + h * 0.65, h * 0.15)


def triangle(c, x, y, s):
    h = s * 0.5
    return c.shape().line([(x, y - h * 0.78), (x + h * 0.86, y + h * 0.72), (x - h * 0.86, y + h * 0.72), (x, y - h * 0.78)], s * 0.16).poly(
        [(x, y - h * 0.78), (x + h * 0.86, y + h * 0.72), (x - h * 0.86, y + h * 0.72)])
