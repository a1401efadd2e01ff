"""Faces for the pictures: meme faces, cartoon characters and animals, in a box of s points."""
from .faces import curve, paint_face
from .palette import GOLD, GOLD_DARK, NAVY, RED, WHITE, darker, lighter

# meme faces: the mascot's yellow face with other moods
MOODS = [
    {"eyes": "happy", "mouth": "laugh"}, {"eyes": "wink", "mouth": "tongue"},
    {"eyes": "wide", "mouth": "open"}, {"eyes": "shades", "mouth": "smirk"},
    {"eyes": "open", "mouth": "sad", "brows": "raised"}, {"eyes": "open", "mouth": "flat", "brows": "angry"},
    {"eyes": "open", "mouth": "smirk", "brows": "sly"}, {"eyes": "happy", "mouth": "grin"},
    {"eyes": "wide", "mouth": "flat"}, {"eyes": "wink", "mouth": "grin"},
]


def meme_face(mood):
    def paint(c, x, y, s):
        c.lift(c.shape().circle(x, y, s * 0.42), s)
        paint_face(c, x, y, s * 0.4, **MOODS[mood % len(MOODS)])
    return paint


def _antenna(c, x, y, r, skin):
    c.fill(c.shape().line([(x, y - r), (x + r * 0.25, y - r * 1.35)], r * 0.1), NAVY)
    c.fill(c.shape().circle(x + r * 0.25, y - r * 1.38, r * 0.16), RED)


def _horns(c, x, y, r, skin):
    for side in (-1, 1):
        c.fill(c.shape().poly([(x + side * r * 0.35, y - r * 0.8), (x + side * r * 0.75, y - r * 0.5), (x + side * r * 0.7, y - r * 1.3)]), WHITE)


def _bow(c, x, y, r, skin):
    bow = c.shape().poly([(x + r * 0.3, y - r * 0.95), (x + r * 0.85, y - r * 1.25), (x + r * 0.85, y - r * 0.6)])
    bow.poly([(x + r * 0.3, y - r * 0.95), (x - r * 0.2, y - r * 1.3), (x - r * 0.2, y - r * 0.65)])
    c.fill(bow, RED)
    c.fill(c.shape().circle(x + r * 0.3, y - r * 0.95, r * 0.14), darker(RED, 0.8))


def _hat(c, x, y, r, skin):
    hat = c.shape().rect(x - r * 0.75, y - r * 0.95, x + r * 0.75, y - r * 0.78, r * 0.06).rect(x - r * 0.45, y - r * 1.55, x + r * 0.45, y - r * 0.85, r * 0.06)
    c.fill(hat, NAVY)
    c.fill(c.shape().rect(x - r * 0.45, y - r * 1.05, x + r * 0.45, y - r * 0.92), RED)


def _crown(c, x, y, r, skin):
    crown = c.shape().poly([(x - r * 0.55, y - r * 0.8), (x - r * 0.6, y - r * 1.35), (x - r * 0.25, y - r * 1.05), (x, y - r * 1.45),
                            (x + r * 0.25, y - r * 1.05), (x + r * 0.6, y - r * 1.35), (x + r * 0.55, y - r * 0.8)])
    c.fill(crown, lighter(GOLD, 0.2), GOLD_DARK)


def _ears(c, x, y, r, skin):
    for side in (-1, 1):
        c.fill(c.shape().circle(x + side * r * 0.8, y - r * 0.75, r * 0.36), NAVY)
        c.fill(c.shape().circle(x + side * r * 0.8, y - r * 0.75, r * 0.28), darker(skin, 0.9))


def _spikes(c, x, y, r, skin):
    spikes = c.shape()
    for i in range(-2, 3):
        spikes.poly([(x + i * r * 0.3 - r * 0.18, y - r * 0.85), (x + i * r * 0.3, y - r * 1.3 + abs(i) * r * 0.1), (x + i * r * 0.3 + r * 0.18, y - r * 0.85)])
    c.fill(spikes, darker(skin, 0.7))


TOONS = [
    ((120, 206, 120), _antenna, {"eyes": "wide", "mouth": "grin"}),
    ((176, 140, 232), _horns, {"eyes": "open", "mouth": "smirk", "brows": "sly"}),
    ((250, 160, 190), _bow, {"eyes": "happy", "mouth": "grin"}),
    ((120, 190, 240), _hat, {"eyes": "wink", "mouth": "smirk"}),
    ((255, 176, 90), _crown, {"eyes": "open", "mouth": "laugh"}),
    ((170, 150, 130), _ears, {"eyes": "wide", "mouth": "open"}),
    ((110, 214, 200), _spikes, {"eyes": "open", "mouth": "tongue"}),
]


def toon(number):
    skin, extra, mood = TOONS[number % len(TOONS)]

    def paint(c, x, y, s):
        r = s * 0.34
        c.lift(c.shape().circle(x, y + r * 0.2, r), s)
        paint_face(c, x, y + r * 0.2, r, skin=skin, extra=extra, **mood)
    return paint


ANIMALS = {
    # fur, ears, muzzle colour
    "cat": ((250, 170, 80), "pointed", (255, 236, 210)),
    "dog": ((196, 140, 96), "floppy", (240, 222, 200)),
    "pig": ((250, 176, 190), "pointed", (240, 140, 160)),
    "frog": ((110, 200, 100), "eyes", (150, 220, 130)),
    "bear": ((150, 104, 74), "round", (220, 186, 150)),
    "rabbit": ((236, 236, 244), "long", (255, 220, 230)),
    "mouse": ((170, 176, 190), "big", (236, 226, 230)),
}


def animal(kind):
    fur, ears, muzzle = ANIMALS[kind]

    def paint(c, x, y, s):
        r = s * 0.36
        y += r * 0.15
        _animal_ears(c, x, y, r, fur, ears)
        head = c.shape().circle(x, y, r)
        c.lift(head, s)
        c.fill(c.shape().circle(x, y, r * 1.07), NAVY)
        c.fill(head, lighter(fur, 0.25), darker(fur, 0.88))
        if kind == "frog":
            for side in (-1, 1):
                c.fill(c.shape().circle(x + side * r * 0.45, y - r * 0.78, r * 0.36), NAVY)
                c.fill(c.shape().circle(x + side * r * 0.45, y - r * 0.78, r * 0.29), WHITE)
                c.fill(c.shape().circle(x + side * r * 0.45, y - r * 0.74, r * 0.14), NAVY)
            c.fill(c.shape().line(curve((x - r * 0.55, y + r * 0.2), (x, y + r * 0.6), (x + r * 0.55, y + r * 0.2)), r * 0.1), NAVY)
            return
        for side in (-1, 1):
            c.fill(c.shape().ellipse(x + side * r * 0.36, y - r * 0.2, r * 0.1, r * 0.14), NAVY)
            c.fill(c.shape().circle(x + side * r * 0.36 + r * 0.03, y - r * 0.25, r * 0.035), WHITE)
        c.fill(c.shape().ellipse(x, y + r * 0.35, r * 0.42, r * 0.3), muzzle)
        if kind == "pig":
            c.fill(c.shape().circle(x - r * 0.13, y + r * 0.35, r * 0.07).circle(x + r * 0.13, y + r * 0.35, r * 0.07), darker(muzzle, 0.6))
        else:
            c.fill(c.shape().ellipse(x, y + r * 0.22, r * 0.13, r * 0.09), NAVY)
            c.fill(c.shape().line(curve((x - r * 0.2, y + r * 0.42), (x - r * 0.1, y + r * 0.5), (x, y + r * 0.36)), r * 0.06)
                   .line(curve((x, y + r * 0.36), (x + r * 0.1, y + r * 0.5), (x + r * 0.2, y + r * 0.42)), r * 0.06), NAVY)
        if kind == "cat":
            whiskers = c.shape()
            for side in (-1, 1):
                for dy in (-0.05, 0.08):
                    whiskers.line([(x + side * r * 0.45, y + r * (0.3 + dy)), (x + side * r * 0.95, y + r * (0.24 + dy * 2))], r * 0.035)
            c.fill(whiskers, NAVY)
    return paint


def _animal_ears(c, x, y, r, fur, kind):
    for side in (-1, 1):
        if kind == "pointed":
            outer = [(x + side * r * 0.25, y - r * 0.85), (x + side * r * 0.92, y - r * 1.1), (x + side * r * 0.85, y - r * 0.3)]
            inner = [(x + side * r * 0.4, y - r * 0.78), (x + side * r * 0.82, y - r * 0.95), (x + side * r * 0.77, y - r * 0.45)]
        elif kind == "floppy":
            c.fill(c.shape().ellipse(x + side * r * 0.85, y - r * 0.1, r * 0.3, r * 0.6), NAVY)
            c.fill(c.shape().ellipse(x + side * r * 0.85, y - r * 0.1, r * 0.23, r * 0.52), darker(fur, 0.7))
            continue
        elif kind == "long":
            c.fill(c.shape().ellipse(x + side * r * 0.38, y - r * 1.15, r * 0.26, r * 0.65), NAVY)
            c.fill(c.shape().ellipse(x + side * r * 0.38, y - r * 1.15, r * 0.19, r * 0.57), fur)
            c.fill(c.shape().ellipse(x + side * r * 0.38, y - r * 1.1, r * 0.09, r * 0.42), (255, 200, 214))
            continue
        elif kind in ("round", "big"):
            size = 0.34 if kind == "round" else 0.5
            c.fill(c.shape().circle(x + side * r * 0.75, y - r * 0.72, r * (size + 0.07)), NAVY)
            c.fill(c.shape().circle(x + side * r * 0.75, y - r * 0.72, r * size), fur)
            c.fill(c.shape().circle(x + side * r * 0.75, y - r * 0.72, r * size * 0.6), (255, 200, 214))
            continue
        else:
            continue
        c.fill(c.shape().poly(outer).line(outer + outer[:1], r * 0.14), NAVY)
        c.fill(c.shape().poly(outer), fur)
        c.fill(c.shape().poly(inner), (255, 200, 214))

