"""The sound device the app plays to: listed by --list-audio-devices, chosen by --audio-device or
audio.device in host.properties, an unknown name refused before the app starts. Real devices come
from ALSA configured in a temporary folder, the rest from SDL's dummy driver."""
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, launcher, run_script, succeeded
from sound_list_test import FIVE, OPEN_LIST, sound_catalogue, tap_title

ALSA_DEVICE = "Soundboard test output"
# a playback device that discards what it gets, listed by the name above
ALSA_NULL_DEVICE = f"""pcm.default {{
    type null
    hint {{
        show on
        description "{ALSA_DEVICE}"
    }}
}}
"""
# a default on a card that is not there: no device, and ALSA's own handler has errors to write
ALSA_MISSING_CARD = 'pcm.default {\n    type hw\n    card "NoSuchCard"\n}\n'
DUMMY_DEVICE = "System audio output device"
STARTED = "host: starting the app"


def about_sound(stderr):
    """The lines of the log about the sound output."""
    return [line for line in stderr.splitlines() if any(
        words in line for words in ("runs silent", "sound device", "sound output", "the sound"))]


def listing(test, env):
    return subprocess.run([launcher(test), "--list-audio-devices"], env=env, capture_output=True, text=True,
                          encoding="utf-8", timeout=HANG_SECONDS)


def sound_driver(test, driver, alsa_config=None):
    """The environment that starts SDL's sound on `driver`; for alsa on this configuration, whatever cards the machine has."""
    env = dict(os.environ, SDL_AUDIODRIVER=driver)
    if alsa_config is not None:
        folder = tempfile.TemporaryDirectory(prefix="soundboard-alsa-")
        test.addCleanup(folder.cleanup)
        (Path(folder.name) / "alsa.conf").write_text(alsa_config, encoding="utf-8")
        env["ALSA_CONFIG_PATH"] = str(Path(folder.name) / "alsa.conf")
    return env


class ListingTest(unittest.TestCase):
    def test_it_prints_the_names_one_a_line_without_a_window_or_the_app(self):
        # driver, ALSA configuration, the names printed
        for driver, config, names in (("dummy", None, [DUMMY_DEVICE]), ("alsa", ALSA_NULL_DEVICE, [ALSA_DEVICE])):
            with self.subTest(driver):
                run = listing(self, sound_driver(self, driver, config))
                self.assertEqual((run.returncode, run.stdout.splitlines()), (0, names), run.stderr)
                self.assertEqual(run.stderr, "")

    def test_with_no_device_it_says_so_on_standard_error_and_alsa_says_nothing(self):
        run = listing(self, sound_driver(self, "alsa", ALSA_MISSING_CARD))
        self.assertEqual((run.returncode, run.stdout), (0, ""), run.stderr)
        self.assertEqual(run.stderr, "host: no sound device to play to\n")


class ChoiceTest(unittest.TestCase):
    def test_the_app_opens_the_device_it_is_given_by_name_and_plays_to_it(self):
        # from the command line, and from host.properties
        for args, settings in (([ALSA_DEVICE], ""), ([], f"audio.device={ALSA_DEVICE}\n")):
            with self.subTest(args=args):
                run = succeeded(self, run_script(
                    self, "\n".join(OPEN_LIST + [tap_title(1), "step 2", "calls calls.jsonl"]) + "\n",
                    files={"data/download.plist": sound_catalogue(FIVE), "data/host.properties": settings},
                    env=sound_driver(self, "alsa", ALSA_NULL_DEVICE), args=["--audio-device", *args] if args else []))
                self.assertEqual(about_sound(run.stderr), [f"The sound output is '{ALSA_DEVICE}'"], run.stderr)
                played = [call["args"] for call in run.calls("calls.jsonl") if call["method"] == "flurryCheckEvent"]
                self.assertIn(["memes_01.mp3", "memes_01.mp3", "Sound"], played)

    def test_an_unknown_name_is_refused_saying_where_it_came_from_and_the_app_does_not_start(self):
        # the command line, host.properties, what the message names, the exit status
        cases = [
            ("the command line", ["--audio-device", "Nowhere"], "", "--audio-device 'Nowhere'", 2),
            ("host.properties", [], "audio.device=Nowhere\n", "host.properties: audio.device 'Nowhere'", 1),
            ("a name that only differs in case", ["--audio-device", DUMMY_DEVICE.lower()], "",
             f"'{DUMMY_DEVICE.lower()}'", 2),
        ]
        for problem, args, settings, named, status in cases:
            with self.subTest(problem):
                run = run_script(self, "step 1\n", files={"data/host.properties": settings},
                                 env=sound_driver(self, "dummy"), args=args)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertIn(named, run.stderr)
                self.assertIn("--list-audio-devices", run.stderr)
                self.assertNotIn(STARTED, run.stderr)

    def test_the_command_line_wins_over_host_properties(self):
        succeeded(self, run_script(self, "step 1\n", files={"data/host.properties": "audio.device=Nowhere\n"},
                                   env=sound_driver(self, "dummy"), args=["--audio-device", DUMMY_DEVICE]))


class WithoutADeviceTest(unittest.TestCase):
    def test_a_start_says_in_one_line_that_the_app_runs_silent_and_no_library_speaks(self):
        configs = {"a default on a card that is not there": ALSA_MISSING_CARD}
        cards = Path("/proc/asound/cards")
        if not cards.exists() or "no soundcards" in cards.read_text():
            configs["the machine's own, with no card"] = None
        for name, config in configs.items():
            with self.subTest(name):
                env = {key: value for key, value in sound_driver(self, "alsa", config).items()
                       if key != "XDG_RUNTIME_DIR"}
                run = succeeded(self, run_script(self, "step 2\n", env=env))
                self.assertEqual(about_sound(run.stderr), ["No sound device: the app runs silent"], run.stderr)
                self.assertNotIn("ALSA", run.stderr)
                self.assertNotIn("XDG_RUNTIME_DIR", run.stderr)


if __name__ == "__main__":
    unittest.main()
