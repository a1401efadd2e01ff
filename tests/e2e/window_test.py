"""The app's real window: on a display that is not there, and on a private X server (Xvfb) of a
1366 x 768 laptop screen, where it opens to fit, keeps the phone's shape letterboxed when
resized, takes clicks through the letterbox, and quits cleanly when closed or on Ctrl+Q.
"""
import json
import os
import plistlib
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, catalogue, launcher, nodes
from sound_list_test import meme, sound_catalogue
from x_display import COME_SECONDS, Display, start_server

TITLE = "Soundboard"
SCREEN = (1366, 768)
FRAME = (450, 800)
# the start page's enter button, in design points (the design canvas is 480 x 320, the 450 x 800
# frame shows its middle 180 x 320 at 2.5 pixels a point)
ENTER = (240, 96)
ENTER_TAP = "tap image enter_button_for_preview_page.png"
START_PAGE_Z = 99
# how long the app awaits the test's click: past every wait of the test before it
CLICK_SECONDS = 6 * COME_SECONDS


def frame_pixel(point):
    scale = max(FRAME[0] / 480, FRAME[1] / 320)
    left = (480 - FRAME[0] / scale) / 2
    return (point[0] - left) * scale, FRAME[1] - point[1] * scale


def picture(width, height):
    """Where the frame shows in a window of that size: (x, y, width, height)."""
    scale = min(width / FRAME[0], height / FRAME[1])
    return (width - FRAME[0] * scale) / 2, (height - FRAME[1] * scale) / 2, FRAME[0] * scale, FRAME[1] * scale


def environment(display):
    env = {key: value for key, value in os.environ.items()
           if key not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
    env["DISPLAY"] = display
    return env


def absent_display():
    """A display name that no X server answers at."""
    number = next(n for n in range(97, 200) if not Path(f"/tmp/.X11-unix/X{n}").exists()
                  and not Path(f"/tmp/.X{n}-lock").exists())
    return f":{number}"


class App:
    """The app started in a window (no --headless) in a fresh directory, with or without a script;
    `files` maps paths in the writable directory to contents written first."""

    def __init__(self, test, display, script=None, files=None):
        temporary = tempfile.TemporaryDirectory(prefix="soundboard-window-")
        test.addCleanup(temporary.cleanup)
        self.directory = Path(temporary.name)
        self.data = self.directory / "data"
        for name, content in (files or {}).items():
            (self.data / name).parent.mkdir(parents=True, exist_ok=True)
            (self.data / name).write_text(content, encoding="utf-8")
        command = [launcher(test), "--data", str(self.data)]
        if script is not None:
            (self.directory / "test.script").write_text(script, encoding="utf-8")
            command += ["--script", "test.script"]
        self.process = subprocess.Popen(command, cwd=self.directory, env=environment(display),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        test.addCleanup(self._stop)

    def _stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()

    def finish(self, test, seconds=HANG_SECONDS):
        """The exit code and standard error, once the app has ended; fails with what it logged when
        it has not ended within `seconds`."""
        try:
            _, stderr = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            # the JVM prints where each of its threads is on SIGQUIT: the report shows where it hangs
            self.process.send_signal(signal.SIGQUIT)
            try:
                stdout, stderr = self.process.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                stdout, stderr = self.process.communicate()
            test.fail(f"the app did not end within {seconds} s:\n{stderr}\nits threads:\n{stdout[-20000:]}")
        return self.process.returncode, stderr

    def wait_for_tree(self, test, name):
        """The tree the script writes to `name`, once it is there whole."""
        path = self.directory / name
        deadline = time.monotonic() + COME_SECONDS
        while time.monotonic() < deadline:
            try:
                return json.loads(path.read_text(encoding="utf-8"))
            except (FileNotFoundError, json.JSONDecodeError):
                if self.process.poll() is not None:
                    test.fail(f"the app ended with {self.process.returncode} before writing {name}")
                time.sleep(0.05)
        test.fail(f"the app wrote no {name}")


def texts(tree):
    return [node["text"] for node in nodes(tree, lambda n: n["type"] == "Label")]


def list_offset(tree):
    return nodes(tree, lambda n: n["type"] == "ScrollView")[0]["offset"]


def scene_children(tree):
    return tree["children"][0]["children"]


def wait_until(condition):
    deadline = time.monotonic() + COME_SECONDS
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.05)
    return condition()


class DisplayThatCannotBeOpened(unittest.TestCase):
    def test_a_window_asked_for_on_a_display_that_is_not_there_names_it_points_to_headless_and_fails(self):
        display = absent_display()
        for script in (None, "step 2\n"):
            with self.subTest(script=script):
                app = App(self, display, script)
                code, stderr = app.finish(self)
                self.assertNotEqual(code, 0, stderr)
                self.assertIn(f"DISPLAY={display}", stderr)
                self.assertIn("--headless", stderr)
                self.assertFalse((app.data / "gameSettings.plist").exists(), "the app launched")


class WindowOnASmallScreen(unittest.TestCase):
    def setUp(self):
        self.display_name = start_server(self, *SCREEN)
        self.x = Display(self, self.display_name)

    def test_it_opens_to_fit_the_screen_resizes_letterboxed_and_takes_a_click_through_the_bars(self):
        # the window's own work happens while the script awaits the click on the enter button; the
        # trees before and after show its effect
        app = App(self, self.display_name, "send isLoad\nstep 2\ntree ready.json\n"
                  f"await gone image enter_button_for_preview_page.png {CLICK_SECONDS}\ntree after.json\n")
        ready = app.wait_for_tree(self, "ready.json")
        self.assertTrue(any(node["z"] == START_PAGE_Z for node in scene_children(ready)))
        window = self.x.wait_for_window(self, app.process)

        x, y, width, height = self.x.geometry(window)
        self.assertEqual(height, round(0.9 * SCREEN[1]))
        self.assertAlmostEqual(width, height * FRAME[0] / FRAME[1], delta=1)
        self.assertTrue(0 <= x and x + width <= SCREEN[0] and 0 <= y and y + height <= SCREEN[1],
                        (x, y, width, height))
        self.assertEqual(self.x.title(window), TITLE)
        self.assertEqual(self.x.window_class(window), (TITLE, TITLE))
        icon = self.x.icon_size(window)
        self.assertIsNotNone(icon, "the window has no icon")
        self.assertEqual(icon[0], icon[1])

        # wider than the phone: bars left and right, the frame whole between them
        self.x.resize(window, 900, 600)
        left, top, shown_width, shown_height = picture(900, 600)

        def lit_columns():
            lit = [i for i, pixel in enumerate(self.x.row(window, 300, 900)) if pixel != (0, 0, 0)]
            return (lit[0], lit[-1]) if lit else None

        self.assertTrue(wait_until(lambda: lit_columns() == (round(left), round(left + shown_width) - 1)),
                        f"lit columns {lit_columns()}, expected from {left} to {left + shown_width}")

        enter = frame_pixel(ENTER)
        self.x.click(window, left + enter[0] * shown_width / FRAME[0], top + enter[1] * shown_height / FRAME[1])
        code, stderr = app.finish(self)
        self.assertEqual(code, 0, stderr)
        after = json.loads((app.directory / "after.json").read_text(encoding="utf-8"))
        self.assertFalse(any(node["z"] == START_PAGE_Z for node in scene_children(after)),
                         "the click missed the enter button")

    def test_a_wheel_notch_scrolls_the_menu_as_far_as_a_48_pixel_drag_of_the_window(self):
        # the first row's label goes from the list's top edge after two notches, not after one: the
        # script takes the tree only once both have come
        menu = catalogue([("1", f"Раздел {i}") for i in range(12)])
        app = App(self, self.display_name, f"send isLoad\nstep 2\n{ENTER_TAP}\nstep 2\ntree before.json\n"
                  f'await gone text "Раздел 0" {CLICK_SECONDS}\ntree after.json\n', {"download.plist": menu})
        before = list_offset(app.wait_for_tree(self, "before.json"))
        window = self.x.wait_for_window(self, app.process)
        _, _, width, height = self.x.geometry(window)
        self.x.wheel(window, width / 2, height / 2, 2)
        code, stderr = app.finish(self)
        self.assertEqual(code, 0, stderr)
        after = list_offset(json.loads((app.directory / "after.json").read_text(encoding="utf-8")))
        # 48 window pixels are 48 * 800 / height frame pixels, at 2.5 frame pixels a design point
        self.assertAlmostEqual(after - before, 2 * 48 * FRAME[1] / height / 2.5, delta=0.01)

    def test_escape_from_a_sound_list_shows_the_menu_and_from_the_coins_window_closes_it(self):
        sound = "Смешной звук номер 1"
        app = App(self, self.display_name, "\n".join([
            "send isLoad", "step 2", ENTER_TAP, "step 2", "tap text Мемы", "step 2", "tree list.json",
            f'await gone text "{sound}" {CLICK_SECONDS}', "tree menu.json",
            'tap name "Получить монеты"', "step 2", "tree coins.json",
            f"await gone text Смотреть {CLICK_SECONDS}", "tree closed.json"]) + "\n",
            {"download.plist": sound_catalogue([meme(1)])})
        self.assertIn(sound, texts(app.wait_for_tree(self, "list.json")))
        window = self.x.wait_for_window(self, app.process)
        self.x.press(window, "Escape")
        menu = app.wait_for_tree(self, "menu.json")
        self.assertIn("Мемы", texts(menu))
        self.assertIn("Смотреть", texts(app.wait_for_tree(self, "coins.json")))
        self.x.press(window, "Escape")
        code, stderr = app.finish(self)
        self.assertEqual(code, 0, stderr)
        closed = json.loads((app.directory / "closed.json").read_text(encoding="utf-8"))
        self.assertIn("Мемы", texts(closed), "the menu stays under the window")

    def test_closing_the_window_or_ctrl_q_quits_cleanly(self):
        quits = {
            "Ctrl+Q": lambda window: self.x.press(window, "Control_L", "q"),
            "closing the window": self.x.close,
        }
        for name, quit_app in quits.items():
            with self.subTest(name):
                app = App(self, self.display_name)
                window = self.x.wait_for_window(self, app.process)
                self.assertTrue(wait_until(lambda: (app.data / "gameSettings.plist").exists()))
                # the first window shown is the one drawn in, never one a renderer makes again
                self.assertTrue(self.x.shown(window), "the window the app showed first has gone")
                quit_app(window)
                code, stderr = app.finish(self, COME_SECONDS)
                self.assertEqual(code, 0, stderr)
                self.assertIn("the window was closed", stderr)
                with open(app.data / "gameSettings.plist", "rb") as file:
                    self.assertIn("coins", plistlib.load(file))


if __name__ == "__main__":
    unittest.main()
