"""The host's remote settings: what the remote side owns arrives at every start; the keys the app
writes as the player plays are left alone."""
import unittest

from host_driver import run_script, succeeded
from windows_test import FIRST_ROW, ON_MENU, ONE_SOUND, RATE_BUTTON, RATE_CLOSE, container, tap

# from a first run's settings, with the bundled remote settings: the menu, the category, then more
# taps on its sound than the 15 starts after which the rate window is offered while show is true
RESTARTED = ["auto on", "step 2", "tap 240 96", "step 2", tap(FIRST_ROW), "step 2"] + [tap(FIRST_ROW), "step 2"] * 32 + [
    "tree tree.json", "setting get bool show"]


class RemoteSettingsTest(unittest.TestCase):
    def test_after_a_restart_the_rate_window_is_offered_again_only_to_a_player_who_closed_it_without_rating(self):
        cases = {"rated": (RATE_BUTTON, "false"), "closed without rating": (RATE_CLOSE, "true")}
        for case, (button, show) in cases.items():
            with self.subTest(case):
                first = succeeded(self, run_script(self, "\n".join(["setting set int monax 0"] + ON_MENU + [
                    tap(FIRST_ROW), "step 2", tap(FIRST_ROW), "step 2", tap(button), "step 1",
                ]) + "\n", files={"data/download.plist": ONE_SOUND}))
                settings = (first.data / "gameSettings.plist").read_text(encoding="utf-8")
                again = succeeded(self, run_script(self, "\n".join(RESTARTED) + "\n", files={
                    "data/gameSettings.plist": settings, "data/download.plist": ONE_SOUND}))
                self.assertEqual(again.lines(), [f"= show {show}"])
                offered = container(again.tree("tree.json"), 50, 1000) is not None
                self.assertEqual(offered, show == "true")

    def test_a_remote_value_for_a_key_the_app_writes_is_ignored_and_the_others_arrive(self):
        run = succeeded(self, run_script(self, "\n".join([
            "auto on", "setting set long coins 75", "setting set bool show false", "step 2",
            "setting get long coins", "setting get bool show", "setting get int monax",
        ]) + "\n", files={
            "data/host.properties": "remote.settings.file=../remote.properties\n",
            "remote.properties": "long.coins=999\nbool.show=true\nint.monax=4\n",
        }))
        self.assertEqual(run.lines(), ["= coins 75", "= show false", "= monax 4"])
        self.assertIn("long.coins ignored: the player's own", run.stderr)


if __name__ == "__main__":
    unittest.main()
