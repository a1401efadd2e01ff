"""The rate window's pictures: the mascot cheering with coins (rating pays 5 coins) or with
rating stars (rating pays nothing)."""
import math

from . import symbols
from .canvas import Canvas
from .coin import paint_coin
from .mascot import cheer_pose, paint_mascot
from .palette import GOLD, GOLD_DARK, MIST, NAVY, ORANGE, WHITE, lighter

SIZE = (140, 158)


def rate_images():
    return {"mem_monax_1.png": _picture(with_coins=True), "mem_monax_2.png": _picture(with_coins=False)}


def _picture(with_coins):
    w, h = SIZE
    c = Canvas(w, h, ss=3)
    halo = c.shape().circle(w / 2, 78, 62)
    c.fill(halo, MIST)
    rays = c.shape()
    for i in range(16):
        t = 2 * math.pi * i / 16
        rays.poly([(w / 2, 78), (w / 2 + 80 * math.cos(t), 78 + 80 * math.sin(t)), (w / 2 + 80 * math.cos(t + 0.2), 78 + 80 * math.sin(t + 0.2))])
    c.fill(rays.clip(halo), WHITE + (120,))
    c.fill(c.shape().ellipse(w / 2, 150, 34, 5), NAVY + (45,))
    legs, arms = cheer_pose()
    paint_mascot(c, w / 2, 86, 30, legs, arms, {"eyes": "happy", "mouth": "laugh"})
    if with_coins:
        for x, y, r in ((22, 140, 9), (36, 146, 8), (14, 150, 7), (116, 142, 9), (128, 150, 7), (104, 150, 7),
                        (26, 60, 6), (118, 70, 5.5), (16, 96, 5)):
            paint_coin(c, x, y, r)
        _burst(c, 108, 28, 19)
    else:
        for i in range(5):
            t = math.radians(-150 + 30 * i)
            x, y = w / 2 + 56 * math.cos(t), 62 + 46 * math.sin(t)
            star = symbols.star(c, x, y, 19 if i == 2 else 16)
            c.shadow(star, 0.8, 1, 90)
            c.fill(star, lighter(GOLD, 0.3), GOLD_DARK)
        for x, y in ((18, 112), (124, 104), (30, 136)):
            c.fill(symbols.star(c, x, y, 8, 4, 0.3), WHITE)
    return c.result()


def _burst(c, x, y, r):
    burst = symbols.star(c, x, y, 2 * r, 12, 0.78)
    c.shadow(burst, 1, 1.2, 110)
    c.fill(burst, lighter(ORANGE, 0.2), ORANGE)
    label = c.shape().text(x, y + 0.5, "+5", r * 0.95)
    c.fill(label, WHITE)
