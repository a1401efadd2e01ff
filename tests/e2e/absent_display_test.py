"""A window asked for where no display answers: the app says so in its own words, and no library
that SDL tries on the way (libwayland-client, without $XDG_RUNTIME_DIR) adds its own."""
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, launcher
from window_test import absent_display


class AbsentDisplayTest(unittest.TestCase):
    def test_only_the_app_says_that_no_display_answers(self):
        for variable, name in (("DISPLAY", absent_display()), ("WAYLAND_DISPLAY", "soundboard-absent-wayland")):
            with self.subTest(variable), tempfile.TemporaryDirectory(prefix="soundboard-display-") as folder:
                env = {key: value for key, value in os.environ.items()
                       if key not in ("SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
                env[variable] = name
                (Path(folder) / "test.script").write_text("step 1\n", encoding="utf-8")
                run = subprocess.run([launcher(self), "--data", "data", "--script", "test.script"], cwd=folder,
                                     env=env, capture_output=True, text=True, encoding="utf-8", timeout=HANG_SECONDS)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(f"Cannot open a window: no display answers at {variable}={name}\n", run.stderr)
                self.assertNotIn("XDG_RUNTIME_DIR", run.stderr)


if __name__ == "__main__":
    unittest.main()
