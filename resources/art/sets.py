"""Which painter makes which image: the fixed sets of the app, the mascot's frames, and the
pictures of a catalogue category."""
from .list_rows import row_images
from .loading import loading_images
from .pictures import category_icon, sound_picture
from .rate_art import rate_images
from .start_page import RUN_FRAMES, run_frame, start_page_images
from .top_bar import top_bar_images
from .tutorial import tutorial_images
from .windows import window_images

FIXED = {
    "top_bar": top_bar_images,
    "rows": row_images,
    "loading": loading_images,
    "start_page": start_page_images,
    "windows": window_images,
    "rate": rate_images,
    "tutorial": tutorial_images,
}

FRAME_COUNT = RUN_FRAMES + 1


def fixed(name):
    return FIXED[name]()


def frames(first, last):
    return {f"Sm_ran_{n:02d}.png": run_frame(n) for n in range(first, last + 1)}


def category_art(icon, pictures):
    """The icon and the sound pictures of one category, in the category's look."""
    images = {icon: category_icon(icon)}
    images.update({name: sound_picture(icon, index) for index, name in enumerate(pictures)})
    return images
