"""The scripted driver's own grammar: comments, failures with their line, screenshots."""
import struct
import unittest

from host_driver import run_script, succeeded

# what is wrong, the script, the number of the line that must be named
BAD_SCRIPTS = [
    ("an unknown command", "step 1\nfly away\n", 2),
    ("a coordinate that is no number", "# first a comment\n\ntap 10 ten\n", 3),
    ("a missing argument", "step\n", 1),
    ("an unknown setting type", "setting get float coins\n", 1),
    ("an unknown callback", "send isLoaded\n", 1),
    ("a frame size after the start", "step 1\nsize 100 100\n", 2),
    ("a file it cannot write", "step 1\nshot blocker/shot.png\n", 2),
]


class ScriptDriverTest(unittest.TestCase):
    def test_a_bad_script_exits_non_zero_naming_the_line(self):
        for problem, script, line in BAD_SCRIPTS:
            with self.subTest(problem):
                run = run_script(self, script, files={"blocker": "a file where a folder would be"})
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(f"test.script:{line}:", run.stderr)
                self.assertEqual(run.stdout, "")

    def test_comments_and_blank_lines_are_skipped(self):
        run = succeeded(self, run_script(self, "# a whole-line comment\n\n   \n"
                                               "setting set int limit 4\n"
                                               "setting get int limit   # a comment after a command\n"))
        self.assertEqual(run.lines(), ["= limit 4"])

    def test_shot_writes_a_png_of_the_frame_size(self):
        run = succeeded(self, run_script(self, "size 300 400\nstep 2\nshot shots/frame.png\n"))
        png = (run.directory / "shots" / "frame.png").read_bytes()
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(png[12:16], b"IHDR")
        self.assertEqual(struct.unpack(">II", png[16:24]), (300, 400))


if __name__ == "__main__":
    unittest.main()
