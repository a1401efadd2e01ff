"""The top bar: logo, coin counter button with its coin and plus badge, back and info buttons."""
from . import symbols
from .buttons import face_box, pair
from .canvas import Canvas
from .coin import paint_coin
from .palette import NAVY, ORANGE, SKY, WHITE, darker, lighter
from .wordmark import paint_wordmark

ROUND = 22          # back and info buttons
PILL = (38, 19)     # the coin counter's button
# The plus badge's image is centred where the pill's centre is 7.6 pt to the right and
# 1.6 pt up on a phone; it holds the badge over the pill's top right corner and, pressed,
# a shade over the pill, since it lies above the pill and takes the pill's touches.
PLUS = (55, 31)
PILL_OFFSET = (7.6, 1.6)


def top_bar_images():
    images = {}
    images["arrow_menu_back.png"], images["arrow_menu_back_active.png"] = pair(
        ROUND, ROUND, SKY, marks=[(symbols.back_arrow, WHITE, 11, 0)])
    images["info_button.png"], images["info_button_active.png"] = pair(
        ROUND, ROUND, SKY, marks=[(symbols.info, WHITE, 12, 0)])
    images["money_button_cash.png"], images["money_button_cash_active.png"] = pair(
        *PILL, NAVY, rim=darker(NAVY, 0.7))
    images["money_button_cash_icon.png"] = coin_icon(12)
    images["money_button_cash_icon_active.png"] = coin_icon(9.6)
    images["money_button_cash_plus.png"] = plus_badge(False)
    images["money_button_cash_plus_active.png"] = plus_badge(True)
    images["logo.png"] = logo()
    return images


def coin_icon(size):
    c = Canvas(size, size)
    paint_coin(c, size / 2, size / 2 - size * 0.03, size * 0.44)
    return c.result()


def plus_badge(pressed):
    w, h = PLUS
    c = Canvas(w, h)
    # the pill image's top left corner in this image
    left, top = w / 2 + PILL_OFFSET[0] - PILL[0] / 2, h / 2 - PILL_OFFSET[1] - PILL[1] / 2
    x0, y0, x1, y1 = face_box(*PILL)
    if pressed:
        shade = c.shape().rect(left + x0, top + y0, left + x1, top + y1, (y1 - y0) / 2)
        c.fill(shade, (10, 20, 40, 90))
    r, sink = 4.4, 0.25 if pressed else 0
    bx, by = left + x1 - 3.2, top + y0 + 0.6 + sink
    disc = c.shape().circle(bx, by, r)
    c.shadow(disc, 0.5, 0.6, 110)
    c.fill(disc, WHITE)
    face = darker(ORANGE, 0.8) if pressed else ORANGE
    c.fill(c.shape().circle(bx, by, r * 0.8), lighter(face, 0.2), face)
    c.fill(symbols.plus(c, bx, by, r, 0.26), WHITE)
    return c.result()


def logo():
    c = Canvas(90, 22)
    paint_wordmark(c, 45, 11, 22)
    return c.result()
