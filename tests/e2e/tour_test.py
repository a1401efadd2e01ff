"""The bundled tour, played as ./run plays it when there is no display."""
import hashlib
import os
import subprocess
import tempfile
import unittest
import zlib
from pathlib import Path

from host_driver import HANG_SECONDS, Run, launcher, nodes, succeeded

TOUR = Path(__file__).resolve().parents[2] / "desktop-host" / "tour.script"


def named_files(command):
    """The FILE of every line of the tour that starts with `command`, in order."""
    words = (line.split("#")[0].split() for line in TOUR.read_text(encoding="utf-8").splitlines())
    return [line[1] for line in words if len(line) == 2 and line[0] == command]


def picture(png):
    """A digest of the header and the inflated image data of a PNG: equal for equal pictures, whatever
    else the file holds."""
    header, data, at = b"", b"", 8
    while at < len(png):
        length = int.from_bytes(png[at:at + 4], "big")
        kind, body = png[at + 4:at + 8], png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            data += body
        at += 12 + length
    return hashlib.sha256(header + zlib.decompress(data)).hexdigest()


class TourTest(unittest.TestCase):
    """One tour for all the cases, in a folder of its own standing for the repository's root."""

    @classmethod
    def setUpClass(cls):
        host = os.environ.get("SOUNDBOARD_HOST")
        if not host:
            return
        directory = Path(cls.enterClassContext(tempfile.TemporaryDirectory(prefix="soundboard-tour-")))
        # as ./run: a fresh data folder under out/tour, and no sound device needed
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        cls.completed = Run(subprocess.run(
            [host, "--headless", "--data", "out/tour/data", "--script", str(TOUR)],
            cwd=directory, env=env, capture_output=True, text=True, encoding="utf-8", timeout=HANG_SECONDS),
            directory)

    def setUp(self):
        launcher(self)
        self.run_ = succeeded(self, self.completed)

    def test_every_file_the_tour_leaves_is_in_out_tour(self):
        for name in named_files("shot") + named_files("tree") + named_files("calls"):
            self.assertTrue(name.startswith("out/tour/"), name)
            self.assertTrue((self.run_.directory / name).is_file(), name)

    def test_every_stop_leaves_a_picture_unlike_the_one_before(self):
        shots = named_files("shot")
        self.assertGreater(len(shots), 1)
        pictures = []
        for name in shots:
            png = (self.run_.directory / name).read_bytes()
            self.assertTrue(png.startswith(b"\x89PNG\r\n\x1a\n"), name)
            pictures.append(picture(png))
        repeats = [name for before, after, name in zip(pictures, pictures[1:], shots[1:]) if before == after]
        self.assertEqual(repeats, [], "these show what the stop before them showed")

    def test_the_tour_plays_a_free_sound_and_ends_in_the_open_coins_window(self):
        [tree] = named_files("tree")
        [calls] = named_files("calls")
        played = [call["args"][0] for call in self.run_.calls(calls)
                  if call["method"] == "flurryCheckEvent" and call["args"][2] == "Sound"]
        self.assertEqual(len(played), 1, "one sound played")
        final = self.run_.tree(tree)
        # nothing is unlocked on a first run: a row with a play button is a free one
        self.assertTrue(nodes(final, lambda n: n["type"] == "ImageMenuItem" and n["name"] == played[0]
                              and n["image"].startswith("play_icon")), "the sound list is behind the window")
        # the window's title: the window is built when it opens and taken down when it closes
        self.assertTrue(nodes(final, lambda n: n["type"] == "Label" and n["text"] == "Получить монеты"),
                        "the coins window is open")


if __name__ == "__main__":
    unittest.main()
