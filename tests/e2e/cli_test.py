"""The host's command line as a new user meets it: --help, --version, a misused option, nothing to show, --size."""
import os
import re
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, launcher, run_script

ROOT = Path(__file__).resolve().parents[2]
OPTIONS = ["--script", "--headless", "--size", "--data", "--content", "--resources", "--config", "--audio-device",
           "--list-audio-devices", "--help", "--version"]
# the script language's commands, a stable interface
COMMANDS = ["size", "data", "resources", "auto", "start", "step", "wait", "await", "tap", "touch", "drag", "wheel",
            "key", "send", "setting", "shot", "tree", "calls", "background", "foreground", "quit"]
USAGE = "usage: soundboard-host "

# what is wrong, the arguments, what the message must say
MISUSES = [
    ("an unknown option", ["--fullscreen"], "unknown argument '--fullscreen'"),
    ("a stray word", ["tour.script"], "unknown argument 'tour.script'"),
    ("a size of zero", ["--size", "0", "800"], "'0'"),
    ("a negative size", ["--size", "450", "-800"], "'-800'"),
    ("a size that is no number", ["--size", "wide", "800"], "'wide'"),
    ("a size of one number", ["--size", "450"], "--size needs a width and a height"),
    # with nothing to show the app on and no script to run, it would run unseen for ever
    ("no display and no script", ["--data", "data"], "no display ($DISPLAY and $WAYLAND_DISPLAY are not set)"),
    ("offscreen without a script", ["--headless"], "--headless draws offscreen, where nothing shows"),
]


def host_with(test, *args):
    """The host run on `args` where there is no display."""
    env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return subprocess.run([launcher(test), *args], capture_output=True, text=True, encoding="utf-8", env=env,
                          timeout=HANG_SECONDS)


def help_entries(text, heading):
    """The usages listed under `heading`, up to the next blank line."""
    section = text.split(heading, 1)[1].split("\n\n", 1)[0]
    return [re.split(r"\s{2,}", line.strip())[0] for line in section.splitlines()[1:]]


class CommandLineTest(unittest.TestCase):
    def test_help_lists_every_option_and_script_command_one_line_each(self):
        run = host_with(self, "--help")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(run.stdout.startswith(USAGE), run.stdout)
        options = help_entries(run.stdout, "\noptions:")
        commands = help_entries(run.stdout, "\nscript commands")
        self.assertEqual([usage.split()[0] for usage in options], OPTIONS)
        self.assertEqual([usage.split()[0] for usage in commands], COMMANDS)
        self.assertIn("--size W H", options)
        self.assertIn("drag X1 Y1 X2 Y2 S", commands)

    def test_each_command_help_lists_is_the_one_the_runner_reads_and_the_guide_describes(self):
        # the guide's table cells escape their bars
        guide = (ROOT / "docs" / "scripting.md").read_text(encoding="utf-8").replace("\\|", "|")
        listed = host_with(self, "--help")
        self.assertEqual(listed.returncode, 0, listed.stderr)
        for usage in help_entries(listed.stdout, "\nscript commands"):
            with self.subTest(usage):
                # a bare command that takes arguments, or one that takes none given one, is misused
                misuse = usage.split()[0] + ("" if " " in usage else " now")
                run = run_script(self, misuse + "\n")
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(f"test.script:1: usage: {usage}\n", run.stderr)
                self.assertTrue(f"`{usage}`" in guide, f"docs/scripting.md does not describe {usage}")

    def test_the_guide_s_worked_example_prints_what_the_guide_shows_and_its_coins_survive_the_run(self):
        example = (ROOT / "docs" / "scripting.md").read_text(encoding="utf-8").split("## A worked example", 1)[1]
        blocks = re.findall(r"```(?:sh)?\n(.*?)```", example, re.S)
        script, first_run, check = blocks[0], blocks[1], blocks[2]
        self.assertIn("setting get long coins", check)
        shown = lambda block: [line for line in block.splitlines() if line.startswith("= ")]
        with tempfile.TemporaryDirectory(prefix="soundboard-cli-") as name:
            directory = Path(name)
            (directory / "first-visit.script").write_text(script, encoding="utf-8")
            (directory / "coins.script").write_text("setting get long coins\n", encoding="utf-8")
            for file, block in (("first-visit.script", first_run), ("coins.script", check)):
                run = subprocess.run([launcher(self), "--headless", "--data", "data", "--script", file], cwd=directory,
                                     capture_output=True, text=True, encoding="utf-8", timeout=HANG_SECONDS)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout.splitlines(), shown(block), file)

    def test_version_prints_the_project_version(self):
        version = re.search(r"project\(soundboard VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
        run = host_with(self, "--version")
        self.assertEqual((run.returncode, run.stdout), (0, f"soundboard-host {version}\n"), run.stderr)

    def test_a_misused_option_prints_the_usage_on_standard_error_and_exits_2(self):
        for problem, args, message in MISUSES:
            with self.subTest(problem):
                run = host_with(self, *args)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertEqual(run.stdout, "")
                self.assertTrue(run.stderr.startswith("soundboard-host: "), "nothing comes before the message")
                self.assertIn(message, run.stderr)
                self.assertIn("\n" + USAGE, run.stderr)
                self.assertIn("[--size W H]", run.stderr)

    def test_size_sets_the_frame(self):
        with tempfile.TemporaryDirectory(prefix="soundboard-cli-") as name:
            directory = Path(name)
            (directory / "shot.script").write_text("step 1\nshot frame.png\n", encoding="utf-8")
            run = subprocess.run([launcher(self), "--headless", "--size", "300", "500", "--data", "data",
                                  "--script", "shot.script"], cwd=directory, capture_output=True, text=True,
                                 encoding="utf-8", timeout=HANG_SECONDS)
            self.assertEqual(run.returncode, 0, run.stderr)
            png = (directory / "frame.png").read_bytes()
        self.assertEqual(struct.unpack(">II", png[16:24]), (300, 500))

if __name__ == "__main__":
    unittest.main()
