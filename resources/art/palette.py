"""The app's colours: blues around the background colour, white, and a warm coin accent."""

BACKGROUND = (67, 104, 157)   # the scene's background layer
NAVY = (30, 48, 82)           # outlines, dark glyphs, shadows
DEEP = (44, 72, 116)          # darker blue: pressed faces, the start page backdrop
BLUE = (74, 116, 176)         # button faces
SKY = (104, 150, 212)         # highlights on blue
MIST = (226, 235, 247)        # light tints on white
SNOW = (248, 250, 253)        # panel bodies
WHITE = (255, 255, 255)

ORANGE = (247, 146, 30)       # calls to action
ORANGE_DARK = (214, 108, 14)
GOLD = (255, 204, 51)         # coins and the mascot
GOLD_DARK = (232, 150, 26)

RED = (232, 86, 70)

# hues of the sound pictures and category badges, all near the blues and the warm accent
HUES = [
    (74, 144, 226), (38, 166, 154), (126, 96, 200), (239, 112, 90),
    (245, 166, 35), (92, 178, 104), (232, 96, 146), BACKGROUND,
]


def darker(colour, f=0.78):
    return tuple(round(c * f) for c in colour[:3])


def lighter(colour, f=0.35):
    return tuple(round(c + (255 - c) * f) for c in colour[:3])
