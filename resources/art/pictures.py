"""Category badges and sound pictures: a motif on a coloured tile.

Each category's look is chosen by the stem of its icon's file name; a category the table
does not know gets the music look.
"""
import math

from . import characters, symbols, objects_life as life, objects_screen as screen
from .canvas import Canvas
from .faces import SMIRK, paint_face
from .palette import HUES, WHITE, darker, lighter

SIZE = 34   # points: icons and pictures sit in a 55.7 pt row next to their labels

BLUE, TEAL, VIOLET, CORAL, ORANGE, GREEN, PINK, NAVY = HUES


def _mascot(c, x, y, s):
    c.lift(c.shape().circle(x, y, s * 0.42), s)
    paint_face(c, x, y, s * 0.4, **SMIRK)


THEMES = {
    "memes": ((BLUE, VIOLET, TEAL, PINK, NAVY), _mascot, [characters.meme_face(i) for i in range(len(characters.MOODS))]),
    "films": ((NAVY, CORAL, VIOLET, TEAL, BLUE), screen.clapper,
              [screen.clapper, screen.reel, screen.popcorn, screen.ticket, screen.camera, screen.award]),
    "cartoons": ((ORANGE, BLUE, TEAL, VIOLET, CORAL, NAVY, PINK), characters.toon(0),
                 [characters.toon(i) for i in range(len(characters.TOONS))]),
    "games": ((VIOLET, BLUE, NAVY, TEAL, CORAL), screen.gamepad,
              [screen.gamepad, screen.heart, screen.bolt, screen.sword, screen.coin, screen.dice]),
    "animals": ((GREEN, BLUE, TEAL, VIOLET, ORANGE, CORAL, PINK), characters.animal("cat"),
                [characters.animal(kind) for kind in characters.ANIMALS]),
    "sport": ((GREEN, BLUE, CORAL, NAVY, TEAL), life.football,
              [life.football, life.basketball, life.whistle, life.medal, life.cup]),
    "music": ((PINK, VIOLET, BLUE, TEAL, CORAL), life.note,
              [life.note, life.headphones, life.microphone, life.drum, life.speaker]),
    "holidays": ((CORAL, TEAL, VIOLET, BLUE, GREEN, NAVY), life.gift,
                 [life.gift, life.balloon, life.cake, life.tree, life.snowflake, life.firework]),
}


def theme(icon_name):
    stem = icon_name.rsplit(".", 1)[0]
    return THEMES.get(stem.replace("icon_", ""), THEMES["music"])


def category_icon(icon_name):
    hues, badge, _ = theme(icon_name)
    return tile(badge, hues[0], round_tile=True)


def sound_picture(icon_name, index):
    hues, _, motifs = theme(icon_name)
    return tile(motifs[index % len(motifs)], hues[index % len(hues)], round_tile=False)


def add_badge():
    def plus(c, x, y, s):
        mark = symbols.plus(c, x, y, s * 0.62, 0.24)
        c.lift(mark, s)
        c.fill(mark, WHITE)
    return tile(plus, ORANGE, round_tile=True)


def tile(motif, hue, round_tile):
    c = Canvas(SIZE, SIZE)
    m = 1.3
    x0, y0, x1, y1 = m, m * 0.6, SIZE - m, SIZE - m * 1.4
    radius = (x1 - x0) / 2 if round_tile else SIZE * 0.2
    frame = c.shape().rect(x0, y0, x1, y1, radius)
    c.shadow(frame, 0.7, 0.8, 90)
    c.fill(frame, WHITE)
    e = 1.5
    face = c.shape().rect(x0 + e, y0 + e, x1 - e, y1 - e, radius - e)
    c.fill(face, lighter(hue, 0.25), darker(hue, 0.85))
    rays = c.shape()
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for i in range(12):
        t = 2 * math.pi * i / 12
        rays.poly([(cx, cy), (cx + SIZE * math.cos(t), cy + SIZE * math.sin(t)),
                   (cx + SIZE * math.cos(t + 0.26), cy + SIZE * math.sin(t + 0.26))])
    c.fill(rays.clip(face), WHITE + (22,))
    motif(c, cx, cy, SIZE * 0.64)
    return c.result()
