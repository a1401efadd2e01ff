"""A content maker's soundboard from start to end: the starter from soundboard-build, a category of
three clips of one's own added to it, built, checked clean by soundboard-check, and run in the app
on the content folder with its packs served over HTTP. The new category shows in the menu under
the app's own top bar, its pack installs, and its sound plays."""
import math
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import wave
from pathlib import Path

import sound_list_test
from host_driver import PATIENCE, PackServer, checker, nodes, run_script, succeeded

HORNS = """
[[category]]
folder = "horns"
name_in_menu = "Клаксоны"
image = "icon.png"
pack = true
""" + "".join(f"""
[[category.sound]]
text = "Клаксон {n}"
autor = "Тест"
picture = "horn.png"
clip = "horn{n}.mp3"
""" for n in (1, 2, 3))


def builder(test):
    """The builder's path ($SOUNDBOARD_BUILD, which CTest passes)."""
    path = os.environ.get("SOUNDBOARD_BUILD")
    if not path:
        test.skipTest("SOUNDBOARD_BUILD names no soundboard-build (run these through ctest)")
    return path


def tone_mp3(path, hertz, seconds=0.6):
    """An MP3 of a sine tone, encoded by lame from a WAV the test writes."""
    rate = 44100
    samples = b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * hertz * i / rate)))
                       for i in range(int(rate * seconds)))
    with wave.open(str(path.with_suffix(".wav")), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(samples)
    subprocess.run(["lame", "--quiet", "-b", "96", path.with_suffix(".wav"), path], check=True, timeout=PATIENCE)
    path.with_suffix(".wav").unlink()


class BuiltContentTest(unittest.TestCase):
    def run_program(self, *arguments):
        done = subprocess.run([str(a) for a in arguments], capture_output=True, text=True, encoding="utf-8",
                              timeout=PATIENCE)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done

    def test_a_category_of_one_s_own_built_checked_and_run_shows_installs_and_plays(self):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        source, out = root / "src", root / "out"
        self.run_program(builder(self), "--init", source)
        horns = source / "horns"
        horns.mkdir()
        shutil.copyfile(source / "chimes" / "icon.png", horns / "icon.png")
        shutil.copyfile(source / "chimes" / "bell.png", horns / "horn.png")
        for n, hertz in ((1, 330), (2, 440), (3, 550)):
            tone_mp3(horns / f"horn{n}.mp3", hertz)
        with open(source / "soundboard.toml", "a", encoding="utf-8") as manifest:
            manifest.write(HORNS)
        self.run_program(builder(self), source, out)
        checked = self.run_program(checker(self), out)
        self.assertNotRegex(checked.stdout, r": (error|warning): ")

        server = PackServer(self)
        for pack in (out / "packs").glob("*.zip"):
            shutil.copyfile(pack, server.folder / pack.name)
        horn = 'tap text "Клаксон 1"'
        script = "\n".join([
            # the horns (2) come first, then the chimes (1)
            "auto on", f'await setting string download "#2#1" {PATIENCE}', "setting set int monax 2",
            f"await image enter_button_for_preview_page.png {PATIENCE}", "tap image enter_button_for_preview_page.png",
            f"await text Клаксоны {PATIENCE}", "tree menu.json", "tap text Клаксоны", f'await text "Клаксон 3" {PATIENCE}',
            # a second tap on a sound that plays stops it, and a stop is not counted towards the offer
            # to rate the app: with a limit of 2 no offer shows only if the first tap played
            horn, horn, "tree played.json",
        ]) + "\n"
        files = {"data/host.properties": f"content.dir={out}\ncatalogue.file={out / 'download.plist'}\n"
                                         f"packs.base={server.base}\n"}
        run = succeeded(self, run_script(self, script, files=files))
        menu = run.tree("menu.json")
        texts = [n["text"] for n in nodes(menu, lambda n: n["type"] == "Label")]
        self.assertLessEqual({"Гудки", "Колокольчики", "Клаксоны"}, set(texts))
        self.assertTrue(nodes(menu, lambda n: n.get("image") == "info_button.png" and n["visible"]),
                        "the app's own top bar")
        self.assertIn("host: pack horns.zip installed: 5 files", run.stderr)
        self.assertTrue((run.data / "horns_horn3.mp3").is_file())
        self.assertFalse(sound_list_test.rate_window_open(run.tree("played.json")), "the first tap played nothing")


if __name__ == "__main__":
    unittest.main()
