"""The scripted driver's own grammar: comments, quotes, failures with their line, screenshots."""
import struct
import unittest

from host_driver import catalogue, run_script, succeeded

# the menu of the bundled catalogue, the start page closed: four lines
ON_MENU = "send isLoad\nstep 2\ntap image enter_button_for_preview_page.png\nstep 2\n"

# what is wrong, the script, the line that must be named, what the message must say
BAD_SCRIPTS = [
    ("an unknown command", "step 1\nfly away\n", 2, "unknown command 'fly'"),
    ("a coordinate that is no number", "# first a comment\n\ntap 10 ten\n", 3, "'ten' is not a number"),
    ("a missing argument", "step\n", 1, "usage: step N"),
    ("an unknown setting type", "setting get float coins\n", 1, "unknown setting type 'float'"),
    ("an unknown callback", "send isLoaded\n", 1, "usage: send"),
    ("a frame size after the start", "step 1\nsize 100 100\n", 2, "size must come before the start"),
    ("a file it cannot write", "step 1\nshot blocker/shot.png\n", 2, "cannot write blocker/shot.png"),
    ("a tap right of the frame", "tap 1000 100\n", 1, "'1000' is outside the frame, whose x runs from 150 to 330"),
    ("a tap below the frame", "tap 240 -5\n", 1, "'-5' is outside the frame, whose y runs from 0 to 320"),
    ("a quote left open", 'tap text "Мемы\n', 1, 'the quote opened at "Мемы is not closed'),
    ("a text nowhere on screen", ON_MENU + 'tap text "Нет такого"\n', 5, 'no text "Нет такого" is on screen'),
    ("a text shown twice", ON_MENU.replace("isLoad", "isLoad\nstep 1") + "tap text Двойник\n", 6,
     'text "Двойник" is on screen 2 times'),
    ("a text under an open window", ON_MENU + 'tap name "Получить монеты"\nstep 1\ntap text "Мемы"\n', 7,
     'text "Мемы" is covered by ImageMenuItem showing "opacity.png"'),
    ("a text on nothing that takes taps", ON_MENU + 'tap text "Идёт загрузка"\n', 5,
     'no enabled button or item is under text "Идёт загрузка"'),
    ("an image that is not shown", "tap image nothing.png\n", 1, 'no image "nothing.png" is on screen'),
    ("an await that times out", "await text Нет 0.5\n", 1, 'after 0.5 s no text "Нет" is on screen'),
    ("an await for a call that does not come", "await call start_download 1 0.2\n", 1,
     "after 0.2 s start_download was called 0 times, not 1"),
    ("an await for a setting that stays", "await setting long coins 31 0.1\n", 1, "after 0.1 s coins is '30', not '31'"),
    ("an await for no callback", "await callback isLoaded 1 1\n", 1, "'isLoaded' is no callback"),
]


class ScriptDriverTest(unittest.TestCase):
    def test_a_bad_script_exits_non_zero_naming_the_line_and_the_word(self):
        twice = catalogue([("1", "Мемы"), ("1", "Двойник"), ("1", "Двойник")])
        for problem, script, line, message in BAD_SCRIPTS:
            with self.subTest(problem):
                files = {"blocker": "a file where a folder would be"}
                if "Двойник" in script:
                    files["data/download.plist"] = twice
                run = run_script(self, script, files=files)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(f"test.script:{line}: {message}", run.stderr)
                self.assertEqual(run.stdout, "")

    def test_comments_blank_lines_and_quotes(self):
        run = succeeded(self, run_script(self, "# a whole-line comment\n\n   \n"
                                               "setting set int limit 4# a comment right after a value\n"
                                               "setting get int limit   # a comment after a command\n"
                                               "setting set string motd \"Новые # звуки \\\"и\\\" всё\"  # quoted\n"
                                               "setting get string motd\n"
                                               "setting set string unlock #3#7\n"
                                               "setting get string unlock\n"
                                               "tap 240 96# the enter button, before loading: nothing happens\n"))
        self.assertEqual(run.lines(), ["= limit 4", '= motd Новые # звуки "и" всё', "= unlock #3#7"])

    def test_shot_writes_a_png_of_the_frame_size(self):
        run = succeeded(self, run_script(self, "size 300 400\nstep 2\nshot shots/frame.png\n"))
        png = (run.directory / "shots" / "frame.png").read_bytes()
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(png[12:16], b"IHDR")
        self.assertEqual(struct.unpack(">II", png[16:24]), (300, 400))


if __name__ == "__main__":
    unittest.main()
