"""Mail, web pages and the folder a shared sound went to reach the desktop's own programs through
xdg-open, one argument each; offscreen nobody would see them, so they are only logged."""
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from host_driver import PATIENCE, launcher, run_script, succeeded
from sound_list_test import PHONE
from window_test import environment, wait_until
from windows_test import ADD_SOUND_ADDRESS, ON_MENU, ONE_SOUND, OUTSIDE, RIGHTS_ADDRESS, STORE_PAGE, TAP_SOUND
from x_display import start_server

# the script taps each link of the app once
SCRIPT = ["setting set int monax 0", "auto on"] + ON_MENU + [
    "tap image info_button.png", "step 1", "tap image add_sound_button.png", "tap image warning.png",
    f"tap {OUTSIDE[0]} {OUTSIDE[1]}", "step 1",
    "tap text Мемы", "step 2", f"tap {PHONE.row(0, 0.95)}", f"await callback compliteShare 1 {PATIENCE}",
    # the first start from silence offers the rate window, whose button opens the store page
    TAP_SOUND, "step 2", "tap text Оценить", "step 1"]


def opener(test):
    """A folder holding an xdg-open that writes each call's arguments to a file, and that file."""
    temporary = tempfile.TemporaryDirectory(prefix="soundboard-opener-")
    test.addCleanup(temporary.cleanup)
    folder = Path(temporary.name)
    record = folder / "opened.txt"
    (folder / "xdg-open").write_text(f'#!/bin/sh\nprintf "%s|" "$@" >>"{record}"\necho >>"{record}"\n')
    (folder / "xdg-open").chmod(0o755)
    return folder, record


def opened(record):
    return record.read_text().splitlines() if record.exists() else []


class DesktopLinksTest(unittest.TestCase):
    def test_in_a_window_each_link_and_share_is_handed_to_xdg_open(self):
        display = start_server(self, 1366, 768)
        folder, record = opener(self)
        directory = Path(tempfile.mkdtemp(prefix="soundboard-links-"))
        self.addCleanup(shutil.rmtree, directory)
        (directory / "data").mkdir()
        (directory / "data" / "download.plist").write_text(ONE_SOUND, encoding="utf-8")
        # the app stays open while the test reads what the desktop was asked for
        (directory / "test.script").write_text("\n".join(SCRIPT + ["wait 600"]) + "\n", encoding="utf-8")
        env = {**environment(display), "PATH": f"{folder}{os.pathsep}{os.environ['PATH']}"}
        app = subprocess.Popen([launcher(self), "--data", "data", "--script", "test.script"], cwd=directory, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (app.kill(), app.communicate()))
        self.assertTrue(wait_until(lambda: len(opened(record)) >= 4 or app.poll() is not None),
                        "the desktop was asked for four things")
        outbox = directory / "data" / "outbox"
        # each is started on a worker of its own: two taps close together may reach the desktop either way round
        self.assertCountEqual(opened(record),
                              [f"mailto:{ADD_SOUND_ADDRESS}|", f"mailto:{RIGHTS_ADDRESS}|", f"{outbox}|", f"{STORE_PAGE}|"])

    def test_offscreen_nothing_is_opened_and_each_is_logged(self):
        folder, record = opener(self)
        run = succeeded(self, run_script(self, "\n".join(SCRIPT) + "\n", files={"data/download.plist": ONE_SOUND},
                                         env={**os.environ, "PATH": f"{folder}{os.pathsep}{os.environ['PATH']}"}))
        self.assertEqual(opened(record), [])
        for logged in (f"no desktop to mail mailto:{ADD_SOUND_ADDRESS}", f"no desktop to mail mailto:{RIGHTS_ADDRESS}",
                       f"no desktop to show {run.data / 'outbox'}", f"no desktop to browse {STORE_PAGE}"):
            self.assertIn(logged, run.stderr)


if __name__ == "__main__":
    unittest.main()
