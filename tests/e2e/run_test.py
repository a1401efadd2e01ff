"""./run on a built tree: it starts the app without the package manager, which only a tree never
built needs."""
import os
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS

ROOT = Path(__file__).resolve().parents[2]
PACKAGE_TOOLS = {"apt", "apt-get", "apt-cache", "aptitude", "dpkg", "dpkg-query", "sudo"}


def path_without_package_tools(folder):
    """A PATH of one folder holding links to every program on $PATH but the package tools."""
    for directory in os.environ["PATH"].split(os.pathsep):
        for program in Path(directory).glob("*") if Path(directory).is_dir() else []:
            link = folder / program.name
            if program.name not in PACKAGE_TOOLS and not link.exists() and os.access(program, os.X_OK):
                link.symlink_to(program)
    return str(folder)


class RunTest(unittest.TestCase):
    def test_a_built_tree_starts_and_draws_its_first_frame_with_the_package_tools_hidden(self):
        work = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="soundboard-run-")))
        (work / "bin").mkdir()
        env = {**os.environ, "PATH": path_without_package_tools(work / "bin")}
        self.assertEqual(subprocess.run(["sh", "-c", "command -v dpkg-query apt-get sudo"], env=env,
                                        capture_output=True).stdout, b"", "the package tools are hidden")
        (work / "first-frame.script").write_text(f"step 1\nshot {work / 'first.png'}\n", encoding="utf-8")
        run = subprocess.run([ROOT / "run", "--headless", "--data", work / "data", "--script", work / "first-frame.script"],
                             env=env, capture_output=True, text=True, encoding="utf-8", timeout=HANG_SECONDS)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertNotIn("setup:", run.stderr)
        png = (work / "first.png").read_bytes()
        self.assertEqual(struct.unpack(">II", png[16:24]), (450, 800))


if __name__ == "__main__":
    unittest.main()
