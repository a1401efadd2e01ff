"""With `auto on` the host answers the app's requests by itself, as it does for a person."""
import unittest

from host_driver import PATIENCE, catalogue, methods, run_script, succeeded

# the host's answer to getSetting has reached the app
ANSWERED = f"auto on\nawait callback isLoad 1 {PATIENCE}\n"
CATALOGUE = catalogue([("1", "Мемы")])


class HostAnswersTest(unittest.TestCase):
    def assertIsLoaded(self, calls):
        # the end of loading asks for the connection
        self.assertEqual(methods(calls)[0], "getSetting")
        self.assertIn("getInternetConnect", methods(calls))

    def test_getSetting_is_answered_with_the_remote_settings_the_catalogue_and_isLoad(self):
        run = succeeded(self, run_script(self, ANSWERED + "calls calls.jsonl\nsetting get int monax\n"
                                               "setting get string motd\n", files={
            "data/host.properties": "remote.settings.file=../remote.properties\ncatalogue.file=../remote.plist\n",
            "remote.properties": "int.monax=4\nstring.motd=Новые звуки\n",
            "remote.plist": CATALOGUE,
        }))
        self.assertIsLoaded(run.calls("calls.jsonl"))
        self.assertEqual(run.lines(), ["= monax 4", "= motd Новые звуки"])
        self.assertEqual((run.data / "download.plist").read_text(encoding="utf-8"), CATALOGUE)

    def test_without_a_configured_catalogue_none_is_written(self):
        run = succeeded(self, run_script(self, ANSWERED + "calls calls.jsonl\n"))
        self.assertIsLoaded(run.calls("calls.jsonl"))
        self.assertFalse((run.data / "download.plist").exists())

    def test_a_bad_host_configuration_stops_the_start_naming_the_line(self):
        run = run_script(self, "auto on\nstep 1\n", files={"data/host.properties": "video.delay.seconds=soon\n"})
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("test.script:2:", run.stderr)
        self.assertIn("video.delay.seconds", run.stderr)


if __name__ == "__main__":
    unittest.main()
