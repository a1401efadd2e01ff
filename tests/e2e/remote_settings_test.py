"""The host's remote settings: what the remote side owns arrives at every start; the keys the app
writes as the player plays are left alone."""
import unittest

from host_driver import PATIENCE, run_script, succeeded
from sound_list_test import ENTER
from windows_test import ON_MENU, ONE_SOUND, PLAY_ONE_SOUND, TAP_SOUND, container

# from a first run's settings, with the bundled remote settings: once loading has ended, the menu,
# the category, then its sound started 15 times with a stop between starts; the bundled monax
# offers the rate window at the 15th start while show is true, and would cover the sound before
RESTARTED = (["auto on", f"await image enter_button_for_preview_page.png {PATIENCE}", ENTER, "step 2",
              "tap text Мемы", "step 2"] + [TAP_SOUND, "step 2"] * (2 * 15 - 1)
             + ["tree tree.json", "setting get bool show"])


class RemoteSettingsTest(unittest.TestCase):
    def test_after_a_restart_the_rate_window_is_offered_again_only_to_a_player_who_closed_it_without_rating(self):
        cases = {"rated": ("tap text Оценить", "false"),
                 "closed without rating": ("tap image close_button.png", "true")}
        for case, (button, show) in cases.items():
            with self.subTest(case):
                first = succeeded(self, run_script(self, "\n".join(
                    ["setting set int monax 0"] + ON_MENU + PLAY_ONE_SOUND + [button, "step 1"]) + "\n",
                    files={"data/download.plist": ONE_SOUND}))
                settings = (first.data / "gameSettings.plist").read_text(encoding="utf-8")
                again = succeeded(self, run_script(self, "\n".join(RESTARTED) + "\n", files={
                    "data/gameSettings.plist": settings, "data/download.plist": ONE_SOUND}))
                self.assertEqual(again.lines(), [f"= show {show}"])
                offered = container(again.tree("tree.json"), 50, 1000) is not None
                self.assertEqual(offered, show == "true")

    def test_a_remote_value_for_a_key_the_app_writes_is_ignored_and_the_others_arrive(self):
        run = succeeded(self, run_script(self, "\n".join([
            # loading ends once the remote settings are in
            "auto on", "setting set long coins 75", "setting set bool show false",
            f"await call getInternetConnect 1 {PATIENCE}",
            "setting get long coins", "setting get bool show", "setting get int monax",
        ]) + "\n", files={
            "data/host.properties": "remote.settings.file=../remote.properties\n",
            "remote.properties": "long.coins=999\nbool.show=true\nint.monax=4\n",
        }))
        self.assertEqual(run.lines(), ["= coins 75", "= show false", "= monax 4"])
        self.assertIn("long.coins ignored: the player's own", run.stderr)


if __name__ == "__main__":
    unittest.main()
