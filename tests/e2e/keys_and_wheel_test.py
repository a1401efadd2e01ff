"""The desktop's back keys and mouse wheel through the scripted driver, which hands them to the
engine as the window does: a back key does what a tap on the back arrow or on an open window's
close button does, and nothing where a tap could not reach one; a wheel notch scrolls the list
under the pointer as a 48-pixel drag would, held at both ends.
"""
import unittest

from host_driver import catalogue, nodes, run_script, succeeded
from sound_list_test import OPEN_LIST, PHONE, list_view, meme, overlay_shown, sound_catalogue
from windows_test import MENU, ON_MENU, OPEN_COINS, coins_window, container

ONE_SOUND = sound_catalogue([meme(1)])
SOUND_TEXT = "Смешной звук номер 1"
PLAY = f'tap text "{SOUND_TEXT}"'
SHARE = f"tap {PHONE.row(0, 0.95)}"
# a notch is 48 frame pixels in a driver's frame, at 2.5 pixels a design point
NOTCH = 48 / 2.5


def back_arrow_shown(tree):
    menus = nodes(tree, lambda n: n["type"] == "Menu"
                  and any(child.get("image") == "arrow_menu_back.png" for child in n["children"]))
    return menus[0]["visible"] and menus[0]["enabled"]


def texts(tree):
    return [node["text"] for node in nodes(tree, lambda n: n["type"] == "Label")]


def without_spinner(tree):
    """The tree without the loading overlay's spinner, which turns whether it shows or not."""
    return dict(tree, children=[without_spinner(child) for child in tree["children"]
                                if child.get("image") != "preloader.png"])


def on_sound_list(tree):
    return back_arrow_shown(tree) and SOUND_TEXT in texts(tree)


def on_menu(tree):
    return not back_arrow_shown(tree) and "Мемы" in texts(list_view(tree)) and SOUND_TEXT not in texts(tree)


class BackKeys(unittest.TestCase):
    def test_a_back_key_takes_the_way_back_a_tap_could_take_and_nothing_where_there_is_none(self):
        # (case, catalogue, script up to the key, what holds of the tree before, and after it)
        cases = [
            ("a sound list shows the menu", ONE_SOUND, OPEN_LIST, on_sound_list, on_menu),
            ("the coins window over a sound list closes and the list stays", ONE_SOUND,
             OPEN_LIST + [OPEN_COINS, "step 1"], lambda t: coins_window(t)["children"] != [],
             lambda t: coins_window(t)["children"] == [] and on_sound_list(t)),
            ("the add-sound window closes", MENU, ON_MENU + ["tap image info_button.png", "step 1"],
             lambda t: container(t, 999, 555) is not None, lambda t: container(t, 999, 555) is None),
            ("the rate window closes and the list stays", ONE_SOUND, ["setting set int monax 0"] + OPEN_LIST + [PLAY],
             lambda t: container(t, 50, 1000) is not None,
             lambda t: container(t, 50, 1000) is None and on_sound_list(t)),
        ]
        for key in ("escape", "alt+left", "back"):
            for name, plist, script, before, after in cases:
                with self.subTest(name, key=key):
                    run = succeeded(self, run_script(self, "\n".join(
                        script + ["tree before.json", f"key {key}", "tree after.json"]) + "\n",
                        files={"data/download.plist": plist}))
                    self.assertTrue(before(run.tree("before.json")), "the case did not set up")
                    self.assertTrue(after(run.tree("after.json")))

    def test_a_back_key_changes_nothing_on_the_start_page_the_menu_the_tutorial_or_under_the_loading_overlay(self):
        cases = [
            ("the start page", MENU, ["send isLoad", "step 2"]),
            ("the menu", MENU, ON_MENU),
            # its pages have no close button: a tap turns them
            ("the tutorial", MENU, ["setting set bool my_tar false"] + ON_MENU),
            ("a sound list under the loading overlay", ONE_SOUND, OPEN_LIST + [SHARE, "step 1"]),
        ]
        for name, plist, script in cases:
            with self.subTest(name):
                run = succeeded(self, run_script(self, "\n".join(
                    script + ["tree before.json", "key escape", "key alt+left", "key back", "tree after.json"])
                    + "\n", files={"data/download.plist": plist}))
                self.assertEqual(without_spinner(run.tree("after.json")), without_spinner(run.tree("before.json")))
        self.assertTrue(overlay_shown(run.tree("before.json")), "the share showed no overlay")

    def test_ctrl_q_ends_the_script_as_quit_does_and_a_key_that_is_none_fails_its_line(self):
        quit_run = succeeded(self, run_script(self, "key ctrl+q\nsetting get int launch\n"))
        self.assertEqual(quit_run.lines(), [])
        for line, problem in (("key enter", "'enter' names no key"), ("key", "usage: key"),
                              ("key escape now", "usage: key")):
            with self.subTest(line):
                run = run_script(self, f"step 1\n{line}\n")
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"test.script:2: {problem}", run.stderr)


class Wheel(unittest.TestCase):
    def test_notches_over_the_menu_scroll_it_as_a_drag_would_held_at_both_ends_and_over_the_top_bar_not_at_all(self):
        long_menu = catalogue([("1", f"Раздел {i}") for i in range(12)])
        steps = [("-1", 150), ("1", 150), ("0.5", 150), ("1000", 150), ("1", 150), ("-1", 300), ("-2", 150)]
        script = ON_MENU + ["tree 0.json"]
        for i, (notches, y) in enumerate(steps, 1):
            script += [f"wheel 240 {y} {notches}", f"tree {i}.json"]
        run = succeeded(self, run_script(self, "\n".join(script) + "\n", files={"data/download.plist": long_menu}))
        offsets = [list_view(run.tree(f"{i}.json"))["offset"] for i in range(len(steps) + 1)]
        top = offsets[0]
        self.assertLess(top, -2 * NOTCH, "the menu is long enough to scroll")
        expected = [top, top, top + NOTCH, top + 1.5 * NOTCH, 0, 0, 0, -2 * NOTCH]
        for got, want in zip(offsets, expected):
            self.assertAlmostEqual(got, want, places=2, msg=offsets)
        self.assertFalse(back_arrow_shown(run.tree(f"{len(steps)}.json")), "a notch over a row opened nothing")

    def test_a_wheel_outside_the_frame_or_of_no_number_fails_its_line(self):
        for line, problem in (("wheel 100 150 1", "'100' is outside the frame"), ("wheel 240 150 inf", "'inf'"),
                              ("wheel 240 150", "usage: wheel")):
            with self.subTest(line):
                run = run_script(self, f"step 1\n{line}\n")
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"test.script:2: {problem}", run.stderr)


if __name__ == "__main__":
    unittest.main()
