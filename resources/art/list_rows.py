"""Parts of the list rows: the row strip, the arrow, the add row's badge and the row buttons."""
from PIL import Image

from . import symbols
from .buttons import button, pair
from .canvas import DENSITY, px
from .palette import BLUE, MIST, ORANGE, WHITE, darker
from .pictures import add_badge

# Rows are 0.2 of the 278.4 pt list high. The strip is placed with anchor (0.5, 0.62), so
# its image reaches 0.38 of its height above the row's centre; it is one row high, so the
# strips of consecutive rows tile, and the separator is drawn where one row ends.
ROW = 0.2 * 278.4
STRIP = (260, ROW)      # wider than a phone's and a tablet's visible column
STRIP_ANCHOR_Y = 0.62
SEPARATOR = (212, 221, 234)
BAND_TOP, BAND_BOTTOM = (255, 255, 255), (241, 246, 252)


def row_images():
    images = {"title_bg.png": strip(), "add.png": add_badge()}
    images["arrow_right.png"] = button(14, 14, MIST, marks=[(symbols.chevron, BLUE, 6.5, 0.4)], rim=(205, 216, 232))
    images["play_icon.png"], images["play_icon_active.png"] = pair(19, 19, BLUE, marks=[(symbols.play, WHITE, 7.5, 0.5)])
    images["share_icon.png"], images["share_icon_active.png"] = pair(
        19, 19, WHITE, marks=[(symbols.share, BLUE, 8.5, -0.2)], rim=(196, 210, 230))
    # the price label ends at the right of the unlock button, so the button's face keeps left
    images["open_button.png"] = button(26, 18, ORANGE, marks=[(symbols.lock, WHITE, 9.5, 0)], radius=5, clear_right=6)
    return images


def strip():
    width, height = px(STRIP[0]), px(STRIP[1])
    top_gap = (1 - STRIP_ANCHOR_Y) * STRIP[1]       # points above the row centre
    separator_at = top_gap + ROW / 2                 # points from the image's top
    column = []
    for i in range(height):
        y = (i + 0.5) / DENSITY
        # position inside the visual band this pixel row belongs to, 0 at its top
        t = (y + ROW / 2 - top_gap) if y < separator_at else (y - separator_at)
        f = min(1.0, max(0.0, t / ROW))
        column.append(tuple(round(a + (b - a) * f) for a, b in zip(BAND_TOP, BAND_BOTTOM)) + (255,))
    line = round(separator_at * DENSITY)
    column[line - 1] = darker(SEPARATOR, 0.97) + (255,)
    column[line] = SEPARATOR + (255,)
    column[line + 1] = WHITE + (255,)
    image = Image.new("RGBA", (1, height))
    image.putdata(column)
    return image.resize((width, height), Image.NEAREST)
