"""A drawing surface measured in design points at the app's image density.

Shapes are drawn into supersampled masks and painted with flat colours or vertical
gradients; the result is box-filtered down to the final size, which gives smooth edges
that Pillow's own primitives lack.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

# pixels per design point at the large content scale (2048 px for a 480 pt wide canvas)
DENSITY = 2048 / 480

BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"


def px(points):
    return max(1, round(points * DENSITY))


class Shape:
    """A coverage mask drawn in points with the canvas's origin at the top left."""

    def __init__(self, canvas):
        self.canvas = canvas
        self.mask = Image.new("L", canvas.image.size, 0)
        self.pen = ImageDraw.Draw(self.mask)

    def _xy(self, points):
        k = self.canvas.k
        return [(x * k, y * k) for x, y in points]

    def rect(self, x0, y0, x1, y1, radius=0, value=255):
        k = self.canvas.k
        box = (x0 * k, y0 * k, x1 * k - 1, y1 * k - 1)
        if radius > 0:
            self.pen.rounded_rectangle(box, radius=radius * k, fill=value)
        else:
            self.pen.rectangle(box, fill=value)
        return self

    def circle(self, cx, cy, r, value=255):
        return self.ellipse(cx, cy, r, r, value)

    def ellipse(self, cx, cy, rx, ry, value=255):
        k = self.canvas.k
        self.pen.ellipse(((cx - rx) * k, (cy - ry) * k, (cx + rx) * k, (cy + ry) * k), fill=value)
        return self

    def poly(self, points, value=255):
        self.pen.polygon(self._xy(points), fill=value)
        return self

    def line(self, points, width, value=255):
        """A polyline with round joints and caps."""
        self.pen.line(self._xy(points), fill=value, width=max(1, round(width * self.canvas.k)))
        for x, y in points:
            self.circle(x, y, width / 2, value)
        return self

    def arc(self, cx, cy, r, start, end, width, value=255):
        """An arc in degrees, clockwise from three o'clock, with round caps."""
        k = self.canvas.k
        self.pen.arc(((cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k), start, end,
                     fill=value, width=max(1, round(width * k)))
        for a in (start, end):
            t = math.radians(a)
            self.circle(cx + (r - width / 2) * math.cos(t), cy + (r - width / 2) * math.sin(t), width / 2, value)
        return self

    def text(self, x, y, string, size, font=BOLD, anchor="mm", value=255):
        k = self.canvas.k
        face = ImageFont.truetype(font, round(size * k))
        self.pen.text((x * k, y * k), string, font=face, fill=value, anchor=anchor)
        return self

    def add(self, other):
        self.mask = ImageChops.lighter(self.mask, other.mask)
        self.pen = ImageDraw.Draw(self.mask)
        return self

    def cut(self, other):
        """Removes another shape's area from this one."""
        self.mask.paste(0, mask=other.mask)
        return self

    def clip(self, other):
        """Keeps only the part of this shape inside another one."""
        self.mask = Image.composite(self.mask, Image.new("L", self.mask.size, 0), other.mask)
        self.pen = ImageDraw.Draw(self.mask)
        return self


class Canvas:
    def __init__(self, width, height, ss=4):
        self.size = (px(width), px(height))
        self.ss = ss
        self.k = DENSITY * ss  # mask pixels per point
        self.image = Image.new("RGBA", (self.size[0] * ss, self.size[1] * ss), (0, 0, 0, 0))

    def shape(self):
        return Shape(self)

    def fill(self, shape, colour, bottom=None):
        """Paints a shape with a colour, or with a vertical gradient from `colour` at its top
        to `bottom` at its bottom."""
        box = shape.mask.getbbox()
        if not box:
            return
        w, h = box[2] - box[0], box[3] - box[1]
        if bottom is None:
            layer = Image.new("RGBA", (w, h), _rgba(colour))
        else:
            layer = _gradient(w, h, _rgba(colour), _rgba(bottom))
        layer.putalpha(ImageChops.multiply(layer.getchannel("A"), shape.mask.crop(box)))
        self.image.alpha_composite(layer, dest=box[:2])

    def shadow(self, shape, dy, blur, alpha, colour=(20, 35, 65)):
        """A soft drop shadow of a shape, `dy` points down, blurred by `blur` points."""
        soft = Shape(self)
        soft.mask.paste(shape.mask, (0, round(dy * self.k)))
        soft.mask = soft.mask.filter(ImageFilter.GaussianBlur(blur * self.k))
        self.fill(soft, colour + (alpha,))

    def lift(self, shape, size):
        """The small shadow under an object drawn in a box of `size` points."""
        self.shadow(shape, size * 0.04, size * 0.05, 90)

    def result(self):
        return self.image.resize(self.size, Image.BOX)


def _rgba(colour):
    return tuple(colour) + (255,) * (4 - len(colour))


def _gradient(w, h, c0, c1):
    column = Image.new("RGBA", (1, h))
    column.putdata([tuple(round(a + (b - a) * i / max(1, h - 1)) for a, b in zip(c0, c1)) for i in range(h)])
    return column.resize((w, h), Image.NEAREST)


def save(image, path):
    """Writes a PNG without metadata, with the colour of the visible edges carried into the
    fully transparent pixels so that linear filtering does not darken the edges."""
    alpha = image.getchannel("A")
    spread = image.convert("RGBa").filter(ImageFilter.GaussianBlur(3)).convert("RGBA")
    hidden = alpha.point(lambda v: 255 if v == 0 else 0)
    image = Image.composite(spread, image, hidden)
    image.putalpha(alpha)
    image.save(path, "PNG")
