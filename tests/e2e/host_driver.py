"""Runs the desktop host headless on a script in a fresh directory and reads back what it left.

The launcher's path comes from $SOUNDBOARD_HOST (CTest passes it). Scripts run with the fresh
directory as the current one, so their relative FILE paths land there; the app's writable
directory is its "data" folder.
"""
import json
import os
import plistlib
import subprocess
import tempfile
from pathlib import Path

# a guard against a hung host, not a measurement
HANG_SECONDS = 120


class Run:
    def __init__(self, completed, directory):
        self.returncode = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr
        self.directory = directory
        self.data = directory / "data"

    def lines(self):
        return self.stdout.splitlines()

    def calls(self, name):
        with open(self.directory / name, encoding="utf-8") as file:
            return [json.loads(line) for line in file]

    def tree(self, name):
        with open(self.directory / name, encoding="utf-8") as file:
            return json.load(file)

    def settings(self):
        with open(self.data / "gameSettings.plist", "rb") as file:
            return plistlib.load(file)


def run_script(test, text, files=None):
    """Runs `text` as the script; `files` maps paths in the directory to contents written first."""
    host = os.environ.get("SOUNDBOARD_HOST")
    if not host:
        test.skipTest("SOUNDBOARD_HOST names no launcher (run these through ctest)")
    temporary = tempfile.TemporaryDirectory(prefix="soundboard-e2e-")
    test.addCleanup(temporary.cleanup)
    directory = Path(temporary.name)
    for name, content in (files or {}).items():
        (directory / name).parent.mkdir(parents=True, exist_ok=True)
        (directory / name).write_text(content, encoding="utf-8")
    (directory / "test.script").write_text(text, encoding="utf-8")
    completed = subprocess.run(
        [host, "--headless", "--data", str(directory / "data"), "--script", "test.script"],
        cwd=directory, capture_output=True, text=True, encoding="utf-8", timeout=HANG_SECONDS)
    return Run(completed, directory)


def succeeded(test, run):
    test.assertEqual(run.returncode, 0, run.stderr)
    return run


def methods(calls):
    return [call["method"] for call in calls]


def coin_counter(tree):
    """The coin counter: the Label at z 3 with font size 7 among the HelloWorld layer's children."""
    layer = next(node for node in tree["children"] if node["type"] == "Layer")
    labels = [node for node in layer["children"]
              if node["type"] == "Label" and node["z"] == 3 and node["fontSize"] == 7]
    assert len(labels) == 1, f"one coin counter expected, found {labels}"
    return labels[0]


def keep_screenshot(run, name):
    """Copies a shot the script took to the build's screenshots folder, for a person to look at."""
    folder = os.environ.get("SOUNDBOARD_SCREENSHOT_DIR")
    if folder:
        Path(folder).mkdir(parents=True, exist_ok=True)
        (Path(folder) / name).write_bytes((run.directory / name).read_bytes())


def nodes(tree, predicate):
    """Every node of the tree, the root included, for which the predicate holds, in draw order."""
    found = [tree] if predicate(tree) else []
    for child in tree["children"]:
        found += nodes(child, predicate)
    return found


def catalogue(categories):
    """A download.plist of (file_in_device, name) categories, each with an archive and no sounds."""
    entries = "".join(
        f"<key>{i}</key><dict><key>file_in_device</key><string>{ready}</string>"
        f"<key>name_in_menu</key><string>{name}</string><key>image</key><string>icon_memes.png</string>"
        f"<key>archive</key><string>pack_{i}.zip</string><key>name_sounds</key><dict/></dict>"
        for i, (ready, name) in enumerate(categories))
    return f'<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>{entries}</dict></plist>'
