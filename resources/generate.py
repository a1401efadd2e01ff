#!/usr/bin/python3
"""Makes the app's shipped files from the catalogue all.plist beside this script.

    /usr/bin/python3 generate.py --out DIR

DIR/resources/   the app's own files: every image of its screens and windows, "7.mp3" and
                 fonts/arial.ttf
DIR/content/     the catalogue all.plist and the sounds and pictures of its shipped categories
DIR/packs/NAME/  the icon, pictures and sounds of each pack category (NAME is its archive's
                 name without the extension), to be zipped and unpacked into the writable
                 directory
DIR/icons/       the app's icon for a desktop, in the icon theme's layout (hicolor/NxN/apps/)
DIR/doc/         the licence of the font the app ships

The same inputs give the same bytes. Images are drawn and sounds encoded in a pool of
worker processes, so a run takes a few seconds.
"""
import argparse
import os
import shutil
import sys
from concurrent.futures import ProcessPoolExecutor

import catalogue
import sounds
from art import app_icon, sets
from art.canvas import save

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
# the font's Debian package, whose licence goes with the app
FONT_LICENCE = "/usr/share/doc/fonts-liberation2/copyright"


def draw(folder, paint, args):
    """Runs in a worker: paints one set of images and writes them into the folder."""
    for name, image in paint(*args).items():
        save(image, os.path.join(folder, name))


def image_jobs(out, categories):
    resources = os.path.join(out, "resources")
    half = sets.FRAME_COUNT // 2
    jobs = [(resources, sets.frames, (1, half)), (resources, sets.frames, (half + 1, sets.FRAME_COUNT))]
    jobs += [(resources, sets.fixed, (name,)) for name in sets.FIXED]
    jobs += [(catalogue.folder(out, c), sets.category_art, (c.icon, [s.picture for s in c.sounds])) for c in categories]
    jobs += [(os.path.join(out, "icons"), icons, ())]
    return jobs


def icons():
    return {os.path.join("hicolor", f"{size}x{size}", "apps", "soundboard.png"): image
            for size, image in app_icon.app_icons().items()}


def sound_jobs(out, categories):
    jobs = [(sounds.chime, os.path.join(out, "resources", "7.mp3"))]
    jobs += [(sounds.speak, s.text, s.id, os.path.join(catalogue.folder(out, c), s.sound))
             for c in categories for s in c.sounds]
    return jobs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, help="output directory")
    out = os.path.abspath(parser.parse_args().out)

    categories = catalogue.read(os.path.join(HERE, "all.plist"))
    # start clean, so that a file the catalogue no longer names does not linger
    for part in ("resources", "content", "packs", "icons", "doc"):
        shutil.rmtree(os.path.join(out, part), ignore_errors=True)
    os.makedirs(os.path.join(out, "resources", "fonts"))
    os.makedirs(os.path.join(out, "doc"))
    for size in app_icon.SIZES:
        os.makedirs(os.path.join(out, "icons", "hicolor", f"{size}x{size}", "apps"))
    os.makedirs(os.path.join(out, "content"))
    for c in categories:
        os.makedirs(catalogue.folder(out, c), exist_ok=True)
    shutil.copyfile(FONT, os.path.join(out, "resources", "fonts", "arial.ttf"))
    shutil.copyfile(FONT_LICENCE, os.path.join(out, "doc", "fonts-liberation2.copyright"))
    shutil.copyfile(os.path.join(HERE, "all.plist"), os.path.join(out, "content", "all.plist"))

    # one pool of processes for both: the sound jobs mostly wait on espeak-ng and lame
    jobs = [(draw, *job) for job in image_jobs(out, categories)] + sound_jobs(out, categories)
    with ProcessPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for future in [pool.submit(*job) for job in jobs]:
            future.result()

    catalogue.check_files(out, categories)
    count = sum(len(files) for part in ("resources", "content", "packs") for _, _, files in os.walk(os.path.join(out, part)))
    print(f"generate: {count} files in {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
