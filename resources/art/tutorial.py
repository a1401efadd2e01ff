"""The tutorial's three little screenshots: the share icon of a sound, the share sheet's
"more" item, and the list of messenger switches.

Each picture stands on the panel's bottom edge, so its lower band stays empty where the
last page's done button shows; page dots sit just above that band.
"""
from . import symbols
from .canvas import Canvas
from .palette import BLUE, HUES, MIST, NAVY, ORANGE, WHITE, darker, lighter

SIZE = (140, 88)
SCREEN = (8, 1, 132, 57)    # the mock screen, in points from the top left
DOTS_Y = 61.5
GREY = (206, 212, 222)
TOGGLES = (True, False, True)


def tutorial_images():
    return {f"info_window_screen_{page}.png": _screenshot(page) for page in (1, 2, 3)}


def _screenshot(page):
    c = Canvas(*SIZE, ss=3)
    x0, y0, x1, y1 = SCREEN
    bezel = c.shape().rect(x0, y0, x1, y1, 7)
    c.shadow(bezel, 1, 1.4, 90)
    c.fill(bezel, NAVY)
    screen = c.shape().rect(x0 + 2.5, y0 + 2.5, x1 - 2.5, y1 - 2.5, 5)
    c.fill(screen, WHITE)
    bar = c.shape().rect(x0, y0, x1, y0 + 11).clip(screen)
    c.fill(bar, lighter(BLUE, 0.1), BLUE)
    c.fill(c.shape().rect((x0 + x1) / 2 - 12, y0 + 5.3, (x0 + x1) / 2 + 12, y0 + 7.8, 1.2), WHITE + (220,))
    {1: _sound_rows, 2: _share_sheet, 3: _switches}[page](c, screen)
    for i in range(3):
        c.fill(c.shape().circle(SIZE[0] / 2 + (i - 1) * 7, DOTS_Y, 2.1 if i + 1 == page else 1.7), BLUE if i + 1 == page else GREY)
    return c.result()


def _lines(c, x, y, long_width):
    c.fill(c.shape().rect(x, y - 3.6, x + long_width, y - 1.6, 1), (150, 156, 168))
    c.fill(c.shape().rect(x, y + 1.2, x + long_width * 0.6, y + 2.8, 0.8), GREY)


def _round_icon(c, x, y, r, face, symbol, colour):
    disc = c.shape().circle(x, y, r)
    c.fill(disc, face)
    c.fill(symbol(c, x, y, r * 1.05), colour)


def _tap(c, x, y):
    """A tap mark: an accent ring around the control and a finger dot."""
    c.fill(c.shape().circle(x, y, 8.5).cut(c.shape().circle(x, y, 7)), ORANGE)
    c.fill(c.shape().circle(x + 4.5, y + 5, 3.2), ORANGE + (150,))


def _sound_rows(c, screen):
    x0, _, x1, _ = SCREEN
    for i, y in enumerate((24, 44)):
        tile = c.shape().rect(x0 + 7, y - 7, x0 + 21, y + 7, 3)
        c.fill(tile, lighter(HUES[i + 1], 0.1), darker(HUES[i + 1], 0.85))
        _lines(c, x0 + 25, y, 40)
        _round_icon(c, x1 - 29, y, 5.5, BLUE, symbols.play, WHITE)
        _round_icon(c, x1 - 14, y, 5.5, MIST, symbols.share, BLUE)
        c.fill(c.shape().rect(x0 + 2.5, y + 9.6, x1 - 2.5, y + 10.1), GREY)
    _tap(c, x1 - 14, 24)


def _share_sheet(c, screen):
    x0, y0, x1, y1 = SCREEN
    c.fill(c.shape().rect(x0, y0 + 11, x1, y1).clip(screen), NAVY + (110,))
    sheet = c.shape().rect(x0 + 2.5, y0 + 20, x1 - 2.5, y1 + 6, 5).clip(screen)
    c.fill(sheet, WHITE)
    c.fill(c.shape().rect((x0 + x1) / 2 - 7, y0 + 22.5, (x0 + x1) / 2 + 7, y0 + 23.7, 0.6), GREY)
    step = (x1 - x0 - 20) / 4
    for i in range(5):
        x = x0 + 10 + step * i
        if i < 4:
            _round_icon(c, x, 38, 6, HUES[(i * 2 + 1) % len(HUES)], _bubble, WHITE)
        else:
            c.fill(c.shape().circle(x, 38, 6), MIST)
            c.fill(c.shape().circle(x - 2.6, 38, 0.9).circle(x, 38, 0.9).circle(x + 2.6, 38, 0.9), NAVY)
        c.fill(c.shape().rect(x - 5, 47, x + 5, 48.6, 0.8), GREY)
    _tap(c, x0 + 10 + step * 4, 38)


def _switches(c, screen):
    x0, _, x1, _ = SCREEN
    for i, (y, on) in enumerate(zip((19.5, 32.5, 45.5), TOGGLES)):
        _round_icon(c, x0 + 12, y, 4.8, HUES[(i * 2 + 1) % len(HUES)], _bubble, WHITE)
        _lines(c, x0 + 21, y + 0.5, 44)
        track = c.shape().rect(x1 - 26, y - 3.8, x1 - 11, y + 3.8, 3.8)
        c.fill(track, ORANGE if on else GREY)
        knob = c.shape().circle(x1 - 14.8 if on else x1 - 22.2, y, 3.1)
        c.fill(knob, WHITE)
        c.fill(c.shape().rect(x0 + 2.5, y + 6.3, x1 - 2.5, y + 6.7), (232, 236, 242))
    _tap(c, x1 - 18.5, 45.5)


def _bubble(c, x, y, s):
    h = s / 2
    return c.shape().ellipse(x, y - h * 0.08, h * 0.78, h * 0.62).poly(
        [(x - h * 0.5, y + h * 0.3), (x - h * 0.1, y + h * 0.45), (x - h * 0.62, y + h * 0.8)])
