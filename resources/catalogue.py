"""The demo catalogue all.plist: its categories and sounds, and where each named file goes.

A category whose "file_in_device" is "1" ships its files with the app; any other one comes
as a pack, unpacked into the writable directory under the same relative names.
"""
import os
import plistlib
from dataclasses import dataclass


@dataclass
class Sound:
    autor: str
    text: str
    picture: str
    sound: str
    id: str


@dataclass
class Category:
    index: int
    name: str
    icon: str
    pack: str | None      # the pack's archive name without its extension
    sounds: list

    def files(self):
        return [self.icon] + [name for s in self.sounds for name in (s.picture, s.sound)]


def _records(container):
    return [container[str(i)] for i in range(len(container))]


def read(path):
    with open(path, "rb") as f:
        root = plistlib.load(f)
    categories = []
    for i, record in enumerate(_records(root)):
        shipped = str(record["file_in_device"]) == "1"
        pack = None if shipped else os.path.splitext(record["archive"])[0]
        sounds = [Sound(str(s["autor"]), str(s["text"]), str(s["picture"]), str(s["sound"]), str(s["id_sound"]))
                  for s in _records(record["name_sounds"])]
        categories.append(Category(i, str(record["name_in_menu"]), str(record["image"]), pack, sounds))
    _validate(categories)
    return categories


def _validate(categories):
    problems = []
    names, ids = set(), set()
    for category in categories:
        for name in category.files():
            if "/" in name or "\\" in name or name.startswith(".") or not name:
                problems.append(f"not a flat file name: {name!r}")
            if name in names:
                problems.append(f"named twice: {name}")
            names.add(name)
        for sound in category.sounds:
            if not sound.id.isdigit() or sound.id in ids:
                problems.append(f"sound id not a fresh number: {sound.id!r}")
            ids.add(sound.id)
    if problems:
        raise SystemExit("all.plist: " + "; ".join(problems))


def folder(out, category):
    """Where a category's files go under the output directory."""
    return os.path.join(out, "content") if category.pack is None else os.path.join(out, "packs", category.pack)


def check_files(out, categories):
    """Fails loudly when a file the catalogue names was not made."""
    missing = [os.path.join(folder(out, c), name) for c in categories for name in c.files()
               if not os.path.isfile(os.path.join(folder(out, c), name))]
    if missing:
        raise SystemExit("missing files the catalogue names:\n  " + "\n  ".join(missing))
