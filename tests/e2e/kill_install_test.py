"""The app killed (SIGKILL) at random moments while a pack replaces the 1,000 files of an earlier one,
then started again: every time, the earlier pack's files are all there and the new pack is not
recorded, or the new pack's files are all there and it is recorded; nothing is lost, nothing is
mixed, the save is whole.

KILLS sets how many kills (default 20); scripts/kill-install runs 200.
"""
import os
import plistlib
import random
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, PATIENCE, catalogue, launcher, pack

FILES = 1000
NAMES = [f"k/{i // 100}/f{i:04}.mp3" for i in range(FILES)]
# a ready category, the earlier pack (recorded), the new one (asked for)
CATALOGUE = catalogue([("1", "Мемы"), ("0", "Ранний"), ("0", "Новый")])
SAVE = ('<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>'
        "<key>coins</key><string>75</string><key>download</key><string>#1</string></dict></plist>")
WAIT_FOR_THE_PACK = f"auto on\nawait callback downloadEnd 1 {PATIENCE}\n"


def contents(tag):
    return {name: f"{tag} {name}".encode() for name in NAMES}


class KilledInstallTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="soundboard-kill-")))
        packs = self.root / "packs"
        packs.mkdir()
        (packs / "pack_2.zip").write_bytes(pack(list(contents("newer").items())))
        self.template = self.root / "template"
        for name, data in contents("earlier").items():
            (self.template / name).parent.mkdir(parents=True, exist_ok=True)
            (self.template / name).write_bytes(data)
        (self.template / "download.plist").write_text(CATALOGUE, encoding="utf-8")
        (self.template / "gameSettings.plist").write_text(SAVE, encoding="utf-8")
        (self.template / "host.properties").write_text(f"packs.base={packs.as_uri()}\n", encoding="utf-8")
        (self.root / "fetch.script").write_text(WAIT_FOR_THE_PACK, encoding="utf-8")
        (self.root / "start.script").write_text("step 1\n", encoding="utf-8")
        self.data = self.root / "data"

    def start(self, script):
        return subprocess.Popen([launcher(self), "--headless", "--data", str(self.data), "--script", script],
                                cwd=self.root, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def install_window(self):
        """Seconds from the start to the install's journal, and from it to the install's end, in one
        whole run: where to aim the kills."""
        shutil.copytree(self.template, self.data)
        began = time.monotonic()
        app = self.start("fetch.script")
        journal = ended = None
        while app.poll() is None:
            now = time.monotonic()
            written = any(self.data.glob(".pack-*/journal"))
            if written and journal is None:
                journal = now
            if journal is not None and ended is None and not written:
                ended = now
            time.sleep(0.001)
        _, stderr = app.communicate()
        self.assertEqual(app.returncode, 0, stderr)
        self.assertIn("installed: 1000 files", stderr)
        shutil.rmtree(self.data)
        if journal is None:
            return time.monotonic() - began, 0.05
        return journal - began, max((ended or time.monotonic()) - journal, 0.005)

    def state_after_a_restart(self):
        """Which pack the files are of, whether the save records the new one, and what the restart logged."""
        restart = self.start("start.script")
        _, stderr = restart.communicate(timeout=HANG_SECONDS)
        self.assertEqual(restart.returncode, 0, stderr)
        with open(self.data / "gameSettings.plist", "rb") as file:
            save = plistlib.load(file)
        self.assertEqual(str(save["coins"]), "75", "the save lost the coins")
        recorded = "2" in save.get("download", "").split("#")
        present = {name: (self.data / name).read_bytes() if (self.data / name).is_file() else None for name in NAMES}
        leftovers = [path.name for path in self.data.glob(".pack-*")]
        self.assertEqual(leftovers, [], stderr)
        if present == contents("earlier"):
            return "earlier", recorded, stderr
        if present == contents("newer"):
            return "newer", recorded, stderr
        lost = sum(data is None for data in present.values())
        self.fail(f"{lost} files lost, the rest mixed: {stderr}")

    def test_a_kill_at_any_moment_of_an_install_loses_and_mixes_nothing(self):
        kills = int(os.environ.get("KILLS", "20"))
        before, installing = self.install_window()
        seen = {}
        for run in range(kills):
            shutil.copytree(self.template, self.data)
            app = self.start("fetch.script")
            # half the kills anywhere in the run, half while the files move
            delay = random.uniform(0, before + 2 * installing) if run % 2 else \
                before + random.uniform(-installing, 2 * installing)
            time.sleep(max(delay, 0))
            app.kill()
            app.communicate()
            pack_there, recorded, log = self.state_after_a_restart()
            with self.subTest(run=run, delay=round(delay, 4)):
                self.assertEqual(recorded, pack_there == "newer", log)
            ended = "undone at the restart" if "did not end: the files it replaced are put back" in log else \
                "kept at the restart" if "was recorded before the app ended" in log else "no install under way"
            seen[(pack_there, ended)] = seen.get((pack_there, ended), 0) + 1
            shutil.rmtree(self.data)
        print(f"{kills} kills: {seen}; the install began {before:.3f} s in and took {installing:.3f} s")


if __name__ == "__main__":
    unittest.main()
