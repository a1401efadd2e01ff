"""The four window panels and the controls on them.

A panel is a light body under a blue header band. The window titles are drawn by the app at
fixed heights above the panel's centre (the panel is centred at y 160), so each panel's
height is chosen to put its header band around its title:
height = 2 * (title y - 160 + top margin + header / 2).
"""
from . import symbols
from .buttons import button, pair
from .canvas import Canvas
from .coin import paint_coin
from .palette import BLUE, MIST, NAVY, ORANGE, SKY, SNOW, WHITE, darker, lighter

WIDTH = 160                 # 154 pt visible: 13 pt to spare on each side of a phone's column
MARGIN = (3.0, 2.0, 4.0)    # shadow room: sides, top, bottom
HEADER = 20


def _height(title_y, header=HEADER):
    return 2 * (title_y - 160 + MARGIN[1] + header / 2)


COINS = (WIDTH, _height(209.6))              # title at 0.655 of 320
RATE = (WIDTH, _height(262.4))               # 0.82
TUTORIAL = (WIDTH, _height(217.6, 32), 32)   # 0.68, a three-line title
ADD_SOUND = (WIDTH, _height(227.2))          # 0.71
ADD_SOUND_FOOTER = 65                        # the rights notice's tinted band, under the add button


def window_images():
    images = {
        "window_merged.png": panel(*COINS, art=_video_offer),
        "window_estimate_app.png": panel(*RATE),
        "info_window.png": panel(TUTORIAL[0], TUTORIAL[1], TUTORIAL[2]),
        "add_sound_window_an.png": panel(*ADD_SOUND, footer=ADD_SOUND_FOOTER),
    }
    images["close_button.png"], images["close_button_active.png"] = pair(
        20, 20, WHITE, marks=[(symbols.cross, BLUE, 10, 0)], rim=(190, 204, 224))
    images["window_button.png"], images["window_button_active.png"] = pair(44, 17, ORANGE)
    images["info_window_btn_1.png"], images["info_window_btn_2.png"] = pair(
        48, 19, ORANGE, marks=[(symbols.check, WHITE, 10, 0)])
    images["add_sound_button.png"], images["add_sound_button_active.png"] = pair(
        110, 22, ORANGE, marks=[(symbols.plus, WHITE, 9, -8), (symbols.microphone, WHITE, 12, 6)])
    images["warning.png"] = button(
        38, 15, WHITE, rim=(190, 204, 224),
        marks=[(symbols.triangle, ORANGE, 9, -9), (symbols.exclamation, WHITE, 5.2, -9),
               (symbols.chevron, BLUE, 6, 9), (symbols.chevron, lighter(BLUE, 0.4), 6, 5)])
    return images


def panel(width, height, header=HEADER, footer=0, art=None):
    c = Canvas(width, height, ss=2)
    side, top, bottom = MARGIN
    x0, y0, x1, y1 = side, top, width - side, height - bottom
    body = c.shape().rect(x0, y0, x1, y1, 9)
    c.shadow(body, 1.0, 1.2, 150, (10, 18, 35))
    c.fill(body, SNOW)
    band = c.shape().rect(x0, y0, x1, y0 + header).clip(body)
    c.fill(band, SKY, BLUE)
    c.fill(c.shape().rect(x0, y0 + header - 0.6, x1, y0 + header).clip(body), darker(BLUE, 0.85))
    if footer:
        c.fill(c.shape().rect(x0, y1 - footer, x1, y1).clip(body), MIST)
        c.fill(c.shape().rect(x0, y1 - footer, x1, y1 - footer + 0.5), (214, 224, 238))
    if art:
        art(c, width, height)
    return c.result()


def _video_offer(c, width, height):
    """A video screen paying out coins, in the body under the offer."""
    cx, cy = width / 2, height - 3 - 33     # centred in the body's free lower part
    screen = c.shape().rect(cx - 27, cy - 17, cx + 27, cy + 17, 5)
    c.shadow(screen, 1, 1.5, 80)
    c.fill(screen, darker(BLUE, 0.9), NAVY)
    c.fill(c.shape().rect(cx - 23, cy + 10, cx + 23, cy + 12, 1), WHITE + (70,))
    c.fill(c.shape().rect(cx - 23, cy + 10, cx - 4, cy + 12, 1), ORANGE)
    play = c.shape().circle(cx, cy - 2, 9)
    c.fill(play, WHITE + (235,))
    c.fill(symbols.play(c, cx + 0.6, cy - 2, 8), BLUE)
    for x, y, r in ((cx - 36, cy + 8, 6), (cx - 40, cy - 7, 4.5), (cx + 37, cy - 4, 6.5), (cx + 34, cy + 11, 4.5), (cx + 44, cy + 6, 3.5)):
        paint_coin(c, x, y, r)
