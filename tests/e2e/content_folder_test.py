"""A content folder of one's own beside the app's own resources: the documented example checks
clean and runs with the app's own look, a pack of it installs and its sounds play; a folder that
is not what it is given as is refused at start, naming what is missing."""
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile
from pathlib import Path

import sound_list_test
from host_driver import PATIENCE, checker, demo_content, launcher, nodes, run_script, succeeded

DOCS = Path(__file__).resolve().parents[2] / "docs" / "catalogue.md"
# the example's files, made of the demo content's clips and pictures
EXAMPLE_FILES = {"cats.png": "icon_memes.png", "meow.png": "memes_01.png", "meow.mp3": "memes_01.mp3",
                 "purr.png": "memes_02.png", "purr.mp3": "memes_02.mp3"}
EXAMPLE_PACK = {"dogs.png": "icon_films.png", "woof.png": "memes_03.png", "woof.mp3": "memes_03.mp3"}
ENTER = "tap image enter_button_for_preview_page.png"


def documented_catalogue():
    """The all.plist of the catalogue guide's example, as the guide gives it."""
    return re.search(r"```xml\n(.*?)```", DOCS.read_text(encoding="utf-8"), re.S).group(1)


class ContentFolderTest(unittest.TestCase):
    def example(self, run_root):
        """The guide's example folder, with its pack, under `run_root`."""
        shipped = demo_content(self)
        folder = run_root / "example"
        (folder / "packs").mkdir(parents=True)
        (folder / "all.plist").write_text(documented_catalogue(), encoding="utf-8")
        for name, source in EXAMPLE_FILES.items():
            shutil.copyfile(shipped / source, folder / name)
        with zipfile.ZipFile(folder / "packs" / "dogs.zip", "w", zipfile.ZIP_DEFLATED) as pack:
            for name, source in EXAMPLE_PACK.items():
                pack.write(shipped / source, name)
        return folder

    def test_the_documented_example_checks_clean(self):
        folder = self.example(Path(self.enterContext(tempfile.TemporaryDirectory())))
        checked = subprocess.run([checker(self), "--packs", folder / "packs", folder],
                                 capture_output=True, text=True, encoding="utf-8", timeout=PATIENCE)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertNotRegex(checked.stdout, r": (error|warning): ", checked.stdout)

    def test_the_documented_example_runs_with_the_app_s_own_look_its_pack_installs_and_its_sound_plays(self):
        meow = "tap text Мяу"
        script = "\n".join([
            "auto on", f'await setting string download "#1" {PATIENCE}', "setting set int monax 2", "send isLoad",
            f"await image enter_button_for_preview_page.png {PATIENCE}", ENTER, f"await text Собаки {PATIENCE}",
            "tree menu.json", "tap text Кошки", f"await text Мурлыканье {PATIENCE}",
            # a second tap on a sound that plays stops it, and a stop is not counted towards the offer
            # to rate the app: with a limit of 2 no offer shows only if the first tap played
            meow, meow, "tree played.json",
        ]) + "\n"
        folder = self.example(Path(self.enterContext(tempfile.TemporaryDirectory())))
        files = {"data/host.properties": f"content.dir={folder}\npacks.base={(folder / 'packs').as_uri()}/\n"}
        run = run_script(self, script, files=files)
        succeeded(self, run)
        self.assertIn("content ", run.stderr)
        menu = run.tree("menu.json")
        texts = [n["text"] for n in nodes(menu, lambda n: n["type"] == "Label")]
        self.assertLess(texts.index("Кошки"), texts.index("Собаки"))
        self.assertTrue(nodes(menu, lambda n: n.get("image") == "info_button.png" and n["visible"]),
                        "the app's own top bar")
        self.assertEqual((run.data / "woof.mp3").read_bytes(), (demo_content(self) / "memes_03.mp3").read_bytes())
        self.assertFalse(sound_list_test.rate_window_open(run.tree("played.json")), "the first tap played nothing")

    def test_a_folder_that_lacks_what_it_is_given_as_is_refused_naming_it(self):
        cases = {
            "resources without the app's font": (["--resources", "{empty}"], "lacks the app's own fonts/arial.ttf"),
            "content without a catalogue": (["--content", "{empty}"], "no all.plist in the content folder"),
        }
        for case, (arguments, message) in cases.items():
            with self.subTest(case):
                root = Path(self.enterContext(tempfile.TemporaryDirectory()))
                (root / "empty").mkdir()
                (root / "test.script").write_text("step 1\n", encoding="utf-8")
                done = subprocess.run([launcher(self), "--headless", "--data", root / "data"]
                                      + [a.format(empty=root / "empty") for a in arguments]
                                      + ["--script", root / "test.script"],
                                      capture_output=True, text=True, encoding="utf-8", timeout=PATIENCE)
                self.assertNotEqual(done.returncode, 0, done.stderr)
                self.assertIn(message, done.stderr)
                self.assertFalse((root / "data" / "gameSettings.plist").exists(), "the app started")


if __name__ == "__main__":
    unittest.main()
