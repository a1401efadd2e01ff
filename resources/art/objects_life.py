"""Sport, music and holiday objects for the sound pictures, centred on (x, y) in s points."""
import math

from . import symbols
from .palette import GOLD, GOLD_DARK, NAVY, ORANGE, RED, WHITE, darker, lighter

GREEN = (76, 170, 92)


def football(c, x, y, s):
    h = s / 2
    ball = c.shape().circle(x, y, h * 0.82)
    c.lift(ball, s)
    c.fill(ball, WHITE, (210, 218, 232))
    patches = c.shape()
    for ring, count, radius, size in ((0, 1, 0, 0.26), (1, 5, 0.72, 0.22)):
        for i in range(count):
            t = 2 * math.pi * i / count - math.pi / 2
            px, py = x + radius * h * math.cos(t), y + radius * h * math.sin(t)
            patches.poly([(px + size * h * math.cos(t + 2 * math.pi * k / 5), py + size * h * math.sin(t + 2 * math.pi * k / 5))
                          for k in range(5)])
    c.fill(patches.clip(ball), NAVY)


def basketball(c, x, y, s):
    h = s / 2
    ball = c.shape().circle(x, y, h * 0.82)
    c.lift(ball, s)
    c.fill(ball, lighter(ORANGE, 0.15), darker(ORANGE, 0.85))
    seams = c.shape().line([(x - h * 0.82, y), (x + h * 0.82, y)], h * 0.07).line([(x, y - h * 0.82), (x, y + h * 0.82)], h * 0.07)
    seams.arc(x - h * 1.05, y, h * 0.75, -50, 50, h * 0.07).arc(x + h * 1.05, y, h * 0.75, 130, 230, h * 0.07)
    c.fill(seams.clip(ball), NAVY)


def whistle(c, x, y, s):
    h = s / 2
    body = c.shape().circle(x - h * 0.12, y + h * 0.18, h * 0.55).rect(x - h * 0.12, y - h * 0.37, x + h * 0.9, y + h * 0.05, h * 0.08)
    c.lift(body, s)
    c.fill(body, (236, 240, 246), (170, 182, 200))
    c.fill(c.shape().circle(x - h * 0.12, y + h * 0.18, h * 0.2), NAVY)
    c.fill(c.shape().arc(x - h * 0.5, y - h * 0.5, h * 0.32, 120, 330, h * 0.09), RED)


def medal(c, x, y, s):
    h = s / 2
    ribbon = c.shape().poly([(x - h * 0.6, y - h * 0.95), (x - h * 0.2, y - h * 0.95), (x + h * 0.2, y - h * 0.1), (x - h * 0.2, y - h * 0.1)])
    ribbon.poly([(x + h * 0.6, y - h * 0.95), (x + h * 0.2, y - h * 0.95), (x - h * 0.2, y - h * 0.1), (x + h * 0.2, y - h * 0.1)])
    c.fill(ribbon, RED)
    disc = c.shape().circle(x, y + h * 0.32, h * 0.56)
    c.lift(disc, s)
    c.fill(disc, lighter(GOLD, 0.3), GOLD_DARK)
    c.fill(symbols.star(c, x, y + h * 0.34, h * 0.7), WHITE + (220,))


def cup(c, x, y, s):
    h = s / 2
    bowl = c.shape().poly([(x - h * 0.62, y - h * 0.8), (x + h * 0.62, y - h * 0.8), (x + h * 0.5, y - h * 0.1), (x, y + h * 0.25), (x - h * 0.5, y - h * 0.1)])
    bowl.arc(x - h * 0.62, y - h * 0.4, h * 0.32, 90, 270, h * 0.14).arc(x + h * 0.62, y - h * 0.4, h * 0.32, -90, 90, h * 0.14)
    bowl.rect(x - h * 0.1, y + h * 0.1, x + h * 0.1, y + h * 0.55).rect(x - h * 0.45, y + h * 0.55, x + h * 0.45, y + h * 0.82, h * 0.08)
    c.lift(bowl, s)
    c.fill(bowl, lighter(GOLD, 0.3), GOLD_DARK)
    c.fill(c.shape().rect(x - h * 0.38, y - h * 0.7, x - h * 0.22, y - h * 0.25, h * 0.08), WHITE + (150,))


def headphones(c, x, y, s):
    h = s / 2
    band = c.shape().arc(x, y + h * 0.05, h * 0.75, 180, 360, h * 0.18)
    cups = c.shape().rect(x - h * 0.92, y - h * 0.05, x - h * 0.48, y + h * 0.72, h * 0.18).rect(
        x + h * 0.48, y - h * 0.05, x + h * 0.92, y + h * 0.72, h * 0.18)
    c.lift(c.shape().add(band).add(cups), s)
    c.fill(band, NAVY)
    c.fill(cups, lighter(RED, 0.1), darker(RED, 0.8))


def microphone(c, x, y, s):
    h = s / 2
    handle = c.shape().poly([(x - h * 0.2, y), (x + h * 0.2, y), (x + h * 0.1, y + h * 0.9), (x - h * 0.1, y + h * 0.9)])
    head = c.shape().circle(x, y - h * 0.38, h * 0.44)
    c.lift(c.shape().add(handle).add(head), s)
    c.fill(handle, NAVY)
    c.fill(head, (236, 240, 246), (160, 172, 192))
    grid = c.shape()
    for i in range(-2, 3):
        grid.line([(x + i * h * 0.16, y - h * 0.8), (x + i * h * 0.16, y + h * 0.05)], h * 0.04)
    c.fill(grid.clip(head), (120, 132, 152))


def drum(c, x, y, s):
    h = s / 2
    shell = c.shape().rect(x - h * 0.78, y - h * 0.3, x + h * 0.78, y + h * 0.55).ellipse(x, y + h * 0.55, h * 0.78, h * 0.25)
    c.lift(shell, s)
    c.fill(shell, lighter(RED, 0.1), darker(RED, 0.75))
    zig = c.shape().line([(x - h * 0.78 + i * h * 0.39, y - h * 0.1 + (i % 2) * h * 0.5) for i in range(5)], h * 0.07)
    c.fill(zig.clip(shell), WHITE)
    c.fill(c.shape().ellipse(x, y - h * 0.3, h * 0.78, h * 0.25), WHITE, (210, 218, 232))
    sticks = c.shape().line([(x - h * 0.1, y - h * 0.45), (x - h * 0.75, y - h * 0.95)], h * 0.1).line(
        [(x + h * 0.15, y - h * 0.4), (x + h * 0.8, y - h * 0.9)], h * 0.1)
    c.fill(sticks, lighter(GOLD_DARK, 0.2))


def note(c, x, y, s):
    h = s / 2
    shape = c.shape().ellipse(x - h * 0.5, y + h * 0.55, h * 0.3, h * 0.24).ellipse(x + h * 0.45, y + h * 0.4, h * 0.3, h * 0.24)
    shape.rect(x - h * 0.26, y - h * 0.7, x - h * 0.12, y + h * 0.55).rect(x + h * 0.69, y - h * 0.85, x + h * 0.83, y + h * 0.4)
    shape.poly([(x - h * 0.26, y - h * 0.7), (x + h * 0.83, y - h * 0.85), (x + h * 0.83, y - h * 0.55), (x - h * 0.26, y - h * 0.4)])
    c.lift(shape, s)
    c.fill(shape, WHITE, (220, 228, 240))


def speaker(c, x, y, s):
    shape = symbols.speaker(c, x, y, s * 0.9, waves=2)
    c.lift(shape, s)
    c.fill(shape, WHITE)


def gift(c, x, y, s):
    h = s / 2
    box = c.shape().rect(x - h * 0.72, y - h * 0.2, x + h * 0.72, y + h * 0.82, h * 0.08)
    lid = c.shape().rect(x - h * 0.82, y - h * 0.45, x + h * 0.82, y - h * 0.12, h * 0.08)
    c.lift(c.shape().add(box).add(lid), s)
    c.fill(box, lighter(RED, 0.1), darker(RED, 0.8))
    c.fill(lid, lighter(RED, 0.25), RED)
    c.fill(c.shape().rect(x - h * 0.14, y - h * 0.45, x + h * 0.14, y + h * 0.82), GOLD)
    bow = c.shape().ellipse(x - h * 0.3, y - h * 0.62, h * 0.28, h * 0.17).ellipse(x + h * 0.3, y - h * 0.62, h * 0.28, h * 0.17)
    c.fill(bow, GOLD, GOLD_DARK)


def balloon(c, x, y, s):
    h = s / 2
    c.fill(c.shape().line([(x, y + h * 0.45), (x - h * 0.12, y + h * 0.7), (x + h * 0.05, y + h * 0.95)], h * 0.05), WHITE)
    body = c.shape().ellipse(x, y - h * 0.2, h * 0.58, h * 0.68).poly([(x - h * 0.1, y + h * 0.52), (x + h * 0.1, y + h * 0.52), (x, y + h * 0.42)])
    c.lift(body, s)
    c.fill(body, lighter(RED, 0.2), darker(RED, 0.85))
    c.fill(c.shape().ellipse(x - h * 0.25, y - h * 0.5, h * 0.12, h * 0.2), WHITE + (170,))


def cake(c, x, y, s):
    h = s / 2
    base = c.shape().rect(x - h * 0.8, y + h * 0.05, x + h * 0.8, y + h * 0.82, h * 0.12)
    top = c.shape().rect(x - h * 0.55, y - h * 0.38, x + h * 0.55, y + h * 0.1, h * 0.1)
    c.lift(c.shape().add(base).add(top), s)
    c.fill(base, (250, 226, 200), (222, 180, 140))
    c.fill(top, (250, 226, 200), (222, 180, 140))
    cream = c.shape()
    for row_y, half in ((y + h * 0.05, 0.8), (y - h * 0.38, 0.55)):
        cream.rect(x - h * half, row_y, x + h * half, row_y + h * 0.14, h * 0.07)
        for i in range(-2, 3):
            cream.circle(x + i * h * half * 0.4, row_y + h * 0.14, h * 0.09)
    c.fill(cream, (240, 130, 170))
    c.fill(c.shape().rect(x - h * 0.06, y - h * 0.75, x + h * 0.06, y - h * 0.38), WHITE)
    c.fill(c.shape().ellipse(x, y - h * 0.86, h * 0.09, h * 0.14), GOLD)


def tree(c, x, y, s):
    h = s / 2
    layers = c.shape()
    for top, width, bottom in ((-0.72, 0.42, -0.18), (-0.42, 0.6, 0.22), (-0.1, 0.8, 0.6)):
        layers.poly([(x, y + top * h), (x + width * h, y + bottom * h), (x - width * h, y + bottom * h)])
    trunk = c.shape().rect(x - h * 0.12, y + h * 0.6, x + h * 0.12, y + h * 0.88)
    c.lift(c.shape().add(layers).add(trunk), s)
    c.fill(trunk, (150, 96, 60))
    c.fill(layers, lighter(GREEN, 0.15), darker(GREEN, 0.8))
    c.fill(c.shape().circle(x - h * 0.2, y + h * 0.05, h * 0.07).circle(x + h * 0.3, y + h * 0.4, h * 0.07).circle(x - h * 0.35, y + h * 0.48, h * 0.07), RED)
    c.fill(symbols.star(c, x, y - h * 0.78, h * 0.45), GOLD)


def snowflake(c, x, y, s):
    h = s / 2
    flake = c.shape()
    for i in range(6):
        t = math.pi * i / 3
        ex, ey = x + h * 0.85 * math.cos(t), y + h * 0.85 * math.sin(t)
        flake.line([(x, y), (ex, ey)], h * 0.12)
        for side in (-1, 1):
            mx, my = x + h * 0.5 * math.cos(t), y + h * 0.5 * math.sin(t)
            flake.line([(mx, my), (mx + h * 0.25 * math.cos(t + side * 0.8), my + h * 0.25 * math.sin(t + side * 0.8))], h * 0.1)
    c.lift(flake, s)
    c.fill(flake, WHITE)


def firework(c, x, y, s):
    h = s / 2
    for i, colour in zip(range(12), [GOLD, WHITE, ORANGE] * 4):
        t = math.pi * i / 6
        c.fill(c.shape().line([(x + h * 0.3 * math.cos(t), y + h * 0.3 * math.sin(t)),
                               (x + h * 0.85 * math.cos(t), y + h * 0.85 * math.sin(t))], h * 0.1), colour)
    c.fill(c.shape().circle(x, y, h * 0.16), WHITE)

